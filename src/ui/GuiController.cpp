#include "ui/GuiController.h"

#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK {

void GuiController::InitializeGui(const CommonGameConfig&, int) {}  // TODO(gui)
void GuiController::GameOver(bool) {}                                // TODO(gui): win/lose windows

void GuiController::StartGame() {
    // TODO(gui): hide the main screen.
    if (GameManager* gm = GameManager::Instance()) gm->StartGame();
}

void GuiController::RestartGame() {
    // TODO(gui): hide the lose window, show the main screen, reset the score display.
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->LevelRestart();
    gm->NextLevel(true, false, false);
}

void GuiController::ShowHideRateApp(bool) {}           // TODO(gui)
void GuiController::UpdateCoins(bool) {}               // TODO(gui)
void GuiController::UpdateKeys() {}                    // TODO(gui)
void GuiController::ShowCoinsForced(bool, bool) {}     // TODO(gui)
void GuiController::ActionsAfterComplete() {}          // TODO(gui)
void GuiController::ShowPrizeMachineOrDone() {}        // TODO(gui)
void GuiController::ShowHideDailies(bool) {}           // TODO(gui)
void GuiController::PlayCoinsEffect(const engine::Vec3&) {}  // TODO(gui): coin burst
float GuiController::SummaryDelayForIncreaseCoins() const { return 0.0f; }  // TODO(gui): effect timing
float GuiController::DelayBeforeIncreaseCoins() const { return 0.0f; }      // TODO(gui): effect timing

}  // namespace Quorlin::Casual::SDK
