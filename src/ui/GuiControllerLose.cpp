// The lose window of GuiController: the delayed show, the skip-or-revive countdown and the two ways out.
#include "engine/anim/scene/Animator.h"
#include "engine/core/Routine.h"
#include "flow/GameManager.h"
#include "ui/GuiController.h"
#include "ui/ScoreController.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Services::Ads::AdsPlacement;
using Kind = WindowRule::Kind;

namespace {
const std::string REVIVE_COUNTDOWN_STATE = "ReviveCountdown";
const std::string IDLE_REVIVE_COUNTDOWN_STATE = "IdleReviveCountdown";
}  // namespace

engine::Routine GuiController::DelayedLoseShow() {
    co_await engine::Wait{DelayForLoseWindow};
    ShowHideScore(false);
    if (ScoreController) {
        ScoreController->ShowPercentCompleted();
        ScoreController->ShowBestScore();
        ScoreController->ShowHideAdditionalInfo(true);
    }
    WindowRule::Show(LoseWindow.Get(), Kind::IdleHidden);
    // Without a provider the group was never prepared for ads: losses always end in the retry group.
    bool offer =
        HasAdsProvider() && _commonGameConfig.LoseAdsMechanic != LoseAdsMechanicType::None && RewardedAvailable();
    if (offer) {
        WindowRule::PlayDirect(SkipOrRevieveGroup.Get(), SHOW_WINDOW_STATE);
        WindowRule::PlayDirect(SkipOrRevieveCountdown.Get(), REVIVE_COUNTDOWN_STATE);
    } else {
        WindowRule::PlayDirect(ContinueGroupLose.Get(), SHOW_WINDOW_STATE);
        WindowRule::PlayDirect(SkipOrRevieveCountdown.Get(), IDLE_REVIVE_COUNTDOWN_STATE);
    }
}

void GuiController::SkipOrReviveCountdownFailed() {
    WindowRule::Hide(SkipOrRevieveGroup.Get(), Kind::IdleHidden);
    WindowRule::Show(ContinueGroupLose.Get(), Kind::IdleHidden);
}

void GuiController::UseSkipOrRevive() {
    PlayTap();
    if (!RewardedAvailable()) WindowRule::PlayDirect(NoAdsRevive.Get(), "NotEnoughShow");
    RequestRewarded(AdsPlacement::skip_or_revive, &GuiController::OnSkipOrRevive);
}

void GuiController::OnSkipOrRevive() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->LevelCompleted(false, true);
    if (_commonGameConfig.LoseAdsMechanic == LoseAdsMechanicType::Skip) {
        int progression = gm->NextLevel(false, false, true);
        if (ScoreController) ScoreController->ResetData(progression);
        ShowHideMainScreen(true);
    } else if (_commonGameConfig.LoseAdsMechanic == LoseAdsMechanicType::Revive) {
        // The joystick started this level already and the main screen stays hidden, so the tap-to-start
        // area is the way back into play; without it a revived player could never move again.
        if (GameStartHelper) GameStartHelper->SetActive(true);
    }
    HideLoseWindow();
    ShowHideScore(true);
    WindowRule::PlayDirect(SkipOrRevieveCountdown.Get(), IDLE_REVIVE_COUNTDOWN_STATE);
    if (ScoreController) ScoreController->ShowBestScore();
    ReportRewarded(AdsPlacement::skip_or_revive);
}

void GuiController::RestartGame() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->LevelRestart();
    PlayTap();
    int progression = gm->NextLevel(true, false, false);
    if (ScoreController) ScoreController->ResetData(progression);
    HideLoseWindow();
    ShowHideMainScreen(true);
    ShowHideScore(true);
    WindowRule::PlayDirect(SkipOrRevieveCountdown.Get(), IDLE_REVIVE_COUNTDOWN_STATE);
}

void GuiController::RebuildLevelForReload() {
    HideWinWindow();
    RestartGame();
    if (DailiesShown() || RateAppShowned) {
        ShowHideMainScreen(false);
        ShowHideScore(false);
    }
}

void GuiController::HideLoseWindow() {
    WindowRule::Hide(LoseWindow.Get(), Kind::IdleHidden);
    WindowRule::Hide(SkipOrRevieveGroup.Get(), Kind::IdleHidden);
    WindowRule::Hide(ContinueGroupLose.Get(), Kind::IdleHidden);
}

}  // namespace Quorlin::Casual::SDK
