/*
 * Compares the current level with a limit once, at start, and deactivates the target if the limit
 * has been passed.
 */
#include "flow/AfterLevelDisabler.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/RenderFields.h"
#include "flow/GameManager.h"
#include "frame/ConfigEnumNames.h"

namespace Quorlin::Casual::SDK {

void AfterLevelDisabler::OnStart() {
    GameManager* gm = GameManager::Instance();
    // Strictly less: at level 2 with a limit of 2, the target stays.
    if (gm && Target && Level < gm->CurrentLevel) Target->SetActive(false);
}

void AfterLevelDisabler::RegisterType() {
    engine::Register<AfterLevelDisabler>("AfterLevelDisabler")
        .Field("Level", &AfterLevelDisabler::Level)
        .Field("Target", &AfterLevelDisabler::Target);
}

}  // namespace Quorlin::Casual::SDK
