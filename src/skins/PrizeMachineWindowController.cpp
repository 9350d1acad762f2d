/*
 * Shows the prize machine by playing animator states and switching objects on and off. The current
 * state of _animator tells whether the window is hidden, on the boxes or on the ad offer, and the
 * switching methods read it to choose the next animation. Show resets the caption, key icons and
 * boxes before revealing the window, and Close hides it and tells GameManager. The skip control
 * comes from a delayed routine, which is stopped and restarted as the offer comes and goes.
 */
#include "skins/PrizeMachineWindowController.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "flow/GameManager.h"
#include "skins/PrizeComponent.h"
#include "skins/PrizeMachineController.h"
#include "skins/RewardFieldNames.h"

namespace Quorlin::Casual::SDK::Mechanics {

namespace {
// This and Play pass over empty references, so a scene may leave out optional parts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void Play(const engine::Ref<engine::Animator>& animator, const std::string& state) {
    if (animator) animator->Play(state, 0, 0.0f);
}
}  // namespace

// Without an animator the result is an empty string, which equals none of the state names.
std::string PrizeMachineWindowController::State() const {
    return _animator ? _animator->GetCurrentStateName() : std::string();
}

// Everything is reset before ShowHide, so the window does not appear with the last visit's opened
// boxes or spent key icons.
void PrizeMachineWindowController::Show() {
    Play(_selectBoxTextAnimator, SELECT_ACTIVE_STATE);
    DefaultSetupProgressBarValue();
    Play(_cancelAnimation, CANCEL_HIDDEN_STATE);
    for (auto& box : _prizeComponents)
        if (box) box->SetupAsDefault();
    LockUi(false);
    ShowHide(true);
}

// Showing acts only from Hidden, so a window already open is not animated again. Hiding uses
// HideAds only from AdsIdle; every other visible state, a switch in progress included, uses
// HideMain.
void PrizeMachineWindowController::ShowHide(bool show) {
    if (!_animator) return;
    std::string state = State();
    if (show) {
        if (state == HIDDEN_STATE) _animator->Play(SHOW_MAIN_STATE, 0, 0.0f);
        return;
    }
    if (state == HIDDEN_STATE) return;
    _animator->Play(state == ADS_IDLE_STATE ? HIDE_ADS_STATE : HIDE_MAIN_STATE, 0, 0.0f);
}

// GameManager is told as soon as the hide animation is started, not when it ends, and also when
// the window was already hidden.
void PrizeMachineWindowController::Close() {
    ShowHide(false);
    if (GameManager* gm = GameManager::Instance()) gm->PrizeMachineWasClosed();
    Play(_cancelAnimation, CANCEL_HIDDEN_STATE);
}

void PrizeMachineWindowController::LockUi(bool lockUi) { SetActive(_lockUiObject, lockUi); }

void PrizeMachineWindowController::SwitchMainToAds() {
    if (State() != ADS_IDLE_STATE) Play(_animator, SWITCH_MAIN_TO_ADS_STATE);
    // Stopping first leaves a single timer, so the skip delay counts from the latest switch.
    StopAllRoutines();
    StartRoutine(ShowSkipButtonRoutine(SkipButtonDelay));
}

void PrizeMachineWindowController::SwitchAdsToMain() {
    StopAllRoutines();  // a pending skip reveal belongs to the offer just left
    DefaultSetupProgressBarValue();
    if (State() != MAIN_IDLE_STATE) Play(_animator, SWITCH_ADS_TO_MAIN_STATE);
    Play(_cancelAnimation, CANCEL_HIDDEN_STATE);
}

void PrizeMachineWindowController::ShowTapToContinue() { Play(_selectBoxTextAnimator, SWITCH_STATE); }

void PrizeMachineWindowController::SetupSkinRewardIcon(const std::string& icon) {
    if (icon.empty()) {
        SetActive(_skinReward, false);
        return;
    }
    if (_skinRewardIcon) _skinRewardIcon->Sprite = icon;
    SetActive(_skinReward, true);
}

void PrizeMachineWindowController::ShowSkipButton() { Play(_cancelAnimation, SHOW_CANCEL_STATE); }

engine::Routine PrizeMachineWindowController::ShowSkipButtonRoutine(float delay) {
    co_await engine::Wait{delay};
    ShowSkipButton();
}

// Puts out the key icons from the front, one per call. With three icons, calls one to three switch
// off 0, 1 and 2, and a fourth does nothing.
void PrizeMachineWindowController::DecreaseProgressBarValue() {
    if (_currentProgressBarIndex >= static_cast<int>(_progressBarElements.size())) return;
    SetActive(_progressBarElements[_currentProgressBarIndex], false);
    _currentProgressBarIndex += 1;
}

void PrizeMachineWindowController::DefaultSetupProgressBarValue() {
    for (auto& icon : _progressBarElements) SetActive(icon, true);
    _currentProgressBarIndex = 0;
}

// The request goes to GameManager even when no ad is available; the hint is only played beside it.
// Each press also restarts the skip delay.
void PrizeMachineWindowController::ShowAds_GUIAction() {
    StopAllRoutines();
    GameManager* gm = GameManager::Instance();
    if (!(gm && gm->AdsIsAvailable())) Play(NoAdsAvailable, NOT_ENOUGH_SHOW_STATE);
    if (gm) gm->ShowKeysRewarded();
    // An ad that is never watched calls nothing back: the skip control still comes, so the player is
    // never left on the offer with no way out. A watched ad hides it again (SwitchAdsToMain).
    if (State() == ADS_IDLE_STATE || State() == SWITCH_MAIN_TO_ADS_STATE)
        StartRoutine(ShowSkipButtonRoutine(SkipButtonDelay));
}

// The routine is stopped before closing, or a pending reveal could play ShowCancel after Close has
// hidden the skip control.
void PrizeMachineWindowController::Skip_GUIAction() {
    StopAllRoutines();
    Close();
}

void PrizeMachineWindowController::TapToContinue_GUIAction() {
    StopAllRoutines();
    Close();
}

// The strings are the names under which fields and methods are known outside the code, so renaming
// one affects content that uses it. _currentProgressBarIndex is left out because it is run-time
// state that Show resets.
void PrizeMachineWindowController::RegisterType() {
    engine::Register<PrizeMachineWindowController>("PrizeMachineWindowController")
        .Base<engine::Component>()
        .Field("_animator", &PrizeMachineWindowController::_animator)
        .Field("_selectBoxTextAnimator", &PrizeMachineWindowController::_selectBoxTextAnimator)
        .Field("_cancelAnimation", &PrizeMachineWindowController::_cancelAnimation)
        .Field("NoAdsAvailable", &PrizeMachineWindowController::NoAdsAvailable)
        .Field("_adsButton", &PrizeMachineWindowController::_adsButton)
        .Field("_skinReward", &PrizeMachineWindowController::_skinReward)
        .Field("_skinRewardIcon", &PrizeMachineWindowController::_skinRewardIcon)
        .Field("_progressBarElements", &PrizeMachineWindowController::_progressBarElements)
        .Field("_lockUiObject", &PrizeMachineWindowController::_lockUiObject)
        .Field("_prizeComponents", &PrizeMachineWindowController::_prizeComponents)
        .Field("SkipButtonDelay", &PrizeMachineWindowController::SkipButtonDelay)
        .Method("ShowAds_GUIAction", &PrizeMachineWindowController::ShowAds_GUIAction)
        .Method("Skip_GUIAction", &PrizeMachineWindowController::Skip_GUIAction)
        .Method("TapToContinue_GUIAction", &PrizeMachineWindowController::TapToContinue_GUIAction)
        .Method("ShowSkipButton", &PrizeMachineWindowController::ShowSkipButton);
}

}  // namespace Quorlin::Casual::SDK::Mechanics
