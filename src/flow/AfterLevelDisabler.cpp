#include "flow/AfterLevelDisabler.h"

#include "engine/core/GameObject.h"
#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK {

void AfterLevelDisabler::OnStart() {
    GameManager* gm = GameManager::Instance();
    if (gm && Target && Level < gm->CurrentLevel) Target->SetActive(false);
}

}  // namespace Quorlin::Casual::SDK
