/*
 * Runs the chest offer on screen, from closed chest to revealed reward, and tells GameManager when
 * it ends. Show resets the last reveal and starts the delay of the skip button; the ad button asks
 * GameManager for the ad, and the controller then calls RewardGold or RewardSkin followed by
 * ShowTapToContinue. Skip and continue both end in Close. The skip delay is the one routine this
 * class starts, which is why StopAllRoutines is enough to cancel it.
 */
#include "skins/AdsChestsWindowController.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "feedback/AudioManager.h"
#include "flow/GameManager.h"
#include "skins/RewardFieldNames.h"

namespace Quorlin::Casual::SDK::Mechanics {

namespace {
// Scene references may be left unset; an empty one is passed over.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void PlayOpenSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioClipsEnum::ChestOpen);
}
}  // namespace

// ResetReveal has to come first: it hides the buttons that the later calls bring back.
void AdsChestsWindowController::Show() {
    ResetReveal();
    ShowHide(true);
    ShowAdsButton(true);
    ShowSkipButton(true);
}

void AdsChestsWindowController::ResetReveal() {
    // A new offer starts closed: the last offer's reward must not show through.
    SetActive(_closedChest, true);
    SetActive(_coinsReward, false);
    if (_skinRewardIcon) _skinRewardIcon->gameObject().SetActive(false);
    SetActive(_tapToContinueButton, false);
    SetActive(_skipButton, false);
}

// The animator's current state decides whether to act. Opening plays only from idle, so showing an
// open window does not restart its animation; hiding is ignored when the window is idle or already
// hiding.
void AdsChestsWindowController::ShowHide(bool show) {
    if (!_animator) return;
    const std::string& state = _animator->GetCurrentStateName();
    if (show) {
        if (state == IDLE_WINDOW_STATE) _animator->Play(SHOW_WINDOW_STATE, 0, 0.0f);
        return;
    }
    if (state == IDLE_WINDOW_STATE || state == HIDE_WINDOW_STATE) return;
    _animator->Play(HIDE_WINDOW_STATE, 0, 0.0f);
}

// GameManager is told at once, without waiting for the hide animation to finish.
void AdsChestsWindowController::Close() {
    ShowHide(false);
    SetActive(_skipButton, false);
    SetActive(_tapToContinueButton, false);
    if (GameManager* gm = GameManager::Instance()) gm->AdsChestsWasClosed();
}

// Showing is delayed, hiding is immediate. Each call first stops the pending delay, so repeated
// calls leave one timer at most, counted from the latest call: asked at 0 s and again at 1 s, the
// button appears at about 3 s.
void AdsChestsWindowController::ShowSkipButton(bool show) {
    if (!show) {
        StopAllRoutines();
        SetActive(_skipButton, false);
        return;
    }
    StopAllRoutines();
    StartRoutine(ShowSkipButtonRoutine(SKIP_BUTTON_DELAY_SEC));
}

engine::Routine AdsChestsWindowController::ShowSkipButtonRoutine(float delay) {
    co_await engine::Wait{delay};
    SetActive(_skipButton, true);
}

void AdsChestsWindowController::ShowTapToContinue(bool show) {
    // Once the reward is in, continuing replaces skipping.
    if (show) ShowSkipButton(false);
    SetActive(_tapToContinueButton, show);
}
void AdsChestsWindowController::ShowAdsButton(bool show) { SetActive(_adsButton, show); }

void AdsChestsWindowController::RewardGold(int currentRewardValue) {
    if (_coinsCountText) _coinsCountText->SetText(std::to_string(currentRewardValue));
    SetActive(_closedChest, false);
    SetActive(_coinsReward, true);
    PlayOpenSound();
}

// An empty icon name keeps the sprite already on the image, and the chest still opens.
void AdsChestsWindowController::RewardSkin(const std::string& iconForSkin) {
    if (!_skinRewardIcon) return;
    if (!iconForSkin.empty()) _skinRewardIcon->Sprite = iconForSkin;
    SetActive(_closedChest, false);
    _skinRewardIcon->gameObject().SetActive(true);
    PlayOpenSound();
}

void AdsChestsWindowController::ShowAds_GUIAction() {
    // The button goes before the ad is requested, so a second tap cannot request another.
    ShowAdsButton(false);
    ShowSkipButton(false);
    // An ad that is never watched calls nothing back; the skip control comes back after its delay so
    // the player is never left in front of a closed chest with no way out.
    ShowSkipButton(true);
    // Requested last, so that the skip timer is already running if the result comes back at once:
    // ShowTapToContinue can then cancel it.
    if (GameManager* gm = GameManager::Instance()) gm->ShowAdsChestsRewarded();
}

void AdsChestsWindowController::Skip_GUIAction() {
    // Stops the skip delay before closing; otherwise it could run out later and show the button
    // that Close has just hidden.
    StopAllRoutines();
    Close();
}

void AdsChestsWindowController::TapToContinue_GUIAction() {
    StopAllRoutines();
    Close();
}

// The strings are the names under which the registry knows these fields and button handlers, so
// renaming a member in C++ does not change them, while editing a string does.
void AdsChestsWindowController::RegisterType() {
    engine::Register<AdsChestsWindowController>("AdsChestsWindowController")
        .Base<engine::Component>()
        .Field("_animator", &AdsChestsWindowController::_animator)
        .Field("_tapToContinueButton", &AdsChestsWindowController::_tapToContinueButton)
        .Field("_skipButton", &AdsChestsWindowController::_skipButton)
        .Field("_adsButton", &AdsChestsWindowController::_adsButton)
        .Field("_skinRewardIcon", &AdsChestsWindowController::_skinRewardIcon)
        .Field("_coinsCountText", &AdsChestsWindowController::_coinsCountText)
        .Field("_closedChest", &AdsChestsWindowController::_closedChest)
        .Field("_coinsReward", &AdsChestsWindowController::_coinsReward)
        .Method("ShowAds_GUIAction", &AdsChestsWindowController::ShowAds_GUIAction)
        .Method("Skip_GUIAction", &AdsChestsWindowController::Skip_GUIAction)
        .Method("TapToContinue_GUIAction", &AdsChestsWindowController::TapToContinue_GUIAction);
}

}  // namespace Quorlin::Casual::SDK::Mechanics
