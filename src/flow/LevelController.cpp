#include "flow/LevelController.h"

#include "flow/GameManager.h"
#include "gameplay/PlayerController.h"

namespace Quorlin::Casual::SDK {

void LevelController::CheckWin() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurrentPlayerController) return;
    if (gm->CurrentPlayerController->CurrentProgressionPoints >= NeededProgression) gm->LevelCompleted(false, false);
}

}  // namespace Quorlin::Casual::SDK
