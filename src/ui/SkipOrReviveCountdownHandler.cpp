#include "ui/SkipOrReviveCountdownHandler.h"

#include "flow/GameManager.h"
#include "ui/GuiController.h"

namespace Quorlin::Casual::SDK {

void SkipOrReviveCountdownHandler::CountdownEnded() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->Gui) gm->Gui->SkipOrReviveCountdownFailed();
}

}  // namespace Quorlin::Casual::SDK
