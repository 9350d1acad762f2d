#include "gameplay/bots/DeathFXSpawner.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameManager.h"

namespace Quorlin::Dunmarrow {

void DeathFXSpawner::React(const engine::Vec3& damagePoint) {
    (void)damagePoint;
    if (!FXPref) {
        engine::Log::Warning("DeathFXSpawner on '" + gameObject().name() + "': no FXPref; no death effect");
        return;
    }
    Casual::SDK::GameManager* gm = Casual::SDK::GameManager::Instance();
    engine::Transform* level = gm && gm->CurrentLevelGO ? &gm->CurrentLevelGO->transform() : nullptr;
    _spawned = engine::Instantiate(FXPref, level, transform().Position() + Offset, engine::math::Identity());
}

}  // namespace Quorlin::Dunmarrow
