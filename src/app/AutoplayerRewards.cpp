// The built-in player in front of the reward windows: it takes what a careful player takes without
// watching ads (the daily coins, every prize box its keys open) and declines the rest.
#include "app/Autoplayer.h"
#include "engine/anim/scene/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "services/QuorlinFakeFSEditorAdsCanvas.h"
#include "skins/AdsChestsWindowController.h"
#include "skins/PrizeComponent.h"
#include "skins/PrizeMachineWindowController.h"
#include "ui/DailyWindowController.h"
#include "ui/GuiController.h"

namespace dunmarrow {

namespace {
constexpr double SETTLE_SEC = 0.6;  // a window's show animation plays out before it is pressed
constexpr double BETWEEN_TAPS_SEC = 0.8;

// An unset animator gives an empty name, so callers can compare states without a null test first.
std::string StateOf(const engine::Ref<engine::Animator>& animator) {
    return animator ? animator->GetCurrentStateName() : std::string();
}
bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
}  // namespace

// Looks the element up and presses at its centre; the press is left down, with _tapPending marking
// it unfinished. Without a locator or a visible element nothing changes, _waitUntil included, so
// the next frame may try again at once.
bool Autoplayer::TapElement(engine::Input& input, double now, const std::string& name) {
    if (!_locate) return false;
    auto at = _locate(name);
    if (!at) return false;
    Press(input, *at);
    _tapPending = true;
    _waitUntil = now + BETWEEN_TAPS_SEC;
    return true;
}

bool Autoplayer::HandleRewardWindows(engine::Input& input, double now) {
    using namespace Quorlin::Casual::SDK;
    using namespace Quorlin::Casual::SDK::Mechanics;
    std::string up;  // the window in front, if any

    // A development ad screen sits over everything until its close button is pressed, as a player would
    // press it; before this the first interstitial stopped every run with --dev-ads.
    using Quorlin::AppSDK::QuorlinFakeFSEditorAdsCanvas;
    const bool adOnScreen =
        QuorlinFakeFSEditorAdsCanvas::InstanceExist() && QuorlinFakeFSEditorAdsCanvas::Instance()->IsShown();

    GuiController* gui = GuiController::Current();
    auto* chest = _scene.Chest();
    auto* prize = _scene.Prize();
    if (adOnScreen) up = "ad";
    else if (chest && StateOf(chest->_animator) == AdsChestsWindowController::SHOW_WINDOW_STATE) up = "chest";
    else if (prize && StateOf(prize->_animator) != PrizeMachineWindowController::HIDDEN_STATE && prize->_animator)
        up = "prize";
    else if (gui && StateOf(gui->DailiesAnimator) == GuiController::SHOW_WINDOW_STATE) up = "daily";
    if (up.empty()) {
        _rewardWindowSince = -1;
        return false;
    }
    if (_down) Release(input);
    if (_rewardWindowSince < 0) _rewardWindowSince = now;
    if (now - _rewardWindowSince < SETTLE_SEC || now < _waitUntil) return true;

    if (up == "ad") {
        TapElement(input, now, "AdsCloseButton");
        return true;
    }
    if (up == "chest") {
        if (Active(chest->_tapToContinueButton)) TapElement(input, now, "ChestContinueButton");
        else if (Active(chest->_skipButton)) TapElement(input, now, "ChestSkipButton");
        return true;
    }
    if (up == "prize") {
        std::string state = StateOf(prize->_animator);
        if (state == PrizeMachineWindowController::ADS_IDLE_STATE) {
            if (StateOf(prize->_cancelAnimation) == PrizeMachineWindowController::SHOW_CANCEL_STATE)
                TapElement(input, now, "SkipButton");
            return true;
        }
        if (state != PrizeMachineWindowController::MAIN_IDLE_STATE) return true;
        if (StateOf(prize->_selectBoxTextAnimator) == PrizeMachineWindowController::SWITCH_STATE) {
            TapElement(input, now, "TapToContinue");
            return true;
        }
        if (Active(prize->_lockUiObject)) return true;
        for (const auto& box : prize->_prizeComponents) {
            if (box && box->Button && box->Button->Interactable) {
                TapElement(input, now, box->gameObject().name());
                break;
            }
        }
        return true;
    }
    DailyWindowController* daily = gui->DailiesWindow.Get();
    if (daily && Active(daily->ButtonsGroup)) TapElement(input, now, "CollectButton");
    else if (daily && Active(daily->OneButtonGroup)) TapElement(input, now, "CollectSkinButton");
    else TapElement(input, now, "CloseButton");  // the last window drawn with that name: the dailies'
    return true;
}

}  // namespace dunmarrow
