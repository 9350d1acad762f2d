/*
 * Places the death effect when the base class reports the first damage, and keeps a reference to
 * the spawned object for LastSpawned. The damage point plays no part: position comes from this
 * object alone.
 */
#include "gameplay/bots/DeathFXSpawner.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "flow/GameManager.h"
#include "gameplay/bots/BotFieldNames.h"

namespace Quorlin::Dunmarrow {

void DeathFXSpawner::React(const engine::Vec3& damagePoint) {
    (void)damagePoint;
    if (!FXPref) {
        engine::Log::Warning("DeathFXSpawner on '" + gameObject().name() + "': no FXPref; no death effect");
        return;
    }
    Casual::SDK::GameManager* gm = Casual::SDK::GameManager::Instance();
    // Without a manager or a current level the parent is null and the effect is still
    // instantiated.
    engine::Transform* level = gm && gm->CurrentLevelGO ? &gm->CurrentLevelGO->transform() : nullptr;
    _spawned = engine::Instantiate(FXPref, level, transform().Position() + Offset, engine::math::Identity());
}

void DeathFXSpawner::RegisterType() {
    engine::Register<DeathFXSpawner>("DeathFXSpawner")
        .Field("FXPref", &DeathFXSpawner::FXPref)
        .Field("Offset", &DeathFXSpawner::Offset);
}

}  // namespace Quorlin::Dunmarrow
