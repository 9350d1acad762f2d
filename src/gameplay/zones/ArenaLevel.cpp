/*
 * Looks up the running level through GameManager on each call and caches nothing, so a level
 * change shows at once.
 */
#include "gameplay/zones/ArenaLevel.h"

#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "gameplay/zones/LevelZone.h"

namespace Quorlin::Dunmarrow {

using Casual::SDK::GameManager;

const std::vector<engine::Ref<Casual::SDK::LevelZoneView>>& ArenaLevel::Zones() {
    // Static because callers receive a reference that must outlive the call.
    static const std::vector<engine::Ref<Casual::SDK::LevelZoneView>> NONE;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurrentLevelController) return NONE;
    return gm->CurrentLevelController->Zones;
}

LevelZone* ArenaLevel::Zone(int index) {
    const auto& zones = Zones();
    if (index < 0 || index >= static_cast<int>(zones.size())) return nullptr;
    // Also null when the entry is a zone view of another class.
    return dynamic_cast<LevelZone*>(zones[index].Get());
}

engine::Transform* ArenaLevel::Root() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurrentLevelGO) return nullptr;
    return &gm->CurrentLevelGO->transform();
}

}  // namespace Quorlin::Dunmarrow
