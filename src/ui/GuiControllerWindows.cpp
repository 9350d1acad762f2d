// GuiController's settings window and switches, currency counters, free coins, rate app, error, skins
// and dailies windows, and the small switches of the scene.
#include "engine/anim/scene/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CoinBurstEffect.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "services/QuorlinGDPR.h"
#include "skins/SkinsController.h"
#include "ui/CustomizeWindowController.h"
#include "ui/DailyWindowController.h"
#include "ui/GuiController.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Services::Ads::AdsPlacement;
using Kind = WindowRule::Kind;

namespace {
// Scene references may be left unassigned, so an empty one is skipped and callers need no check of
// their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
// UpdateKeys fills at most this many key icons, however many keys the player holds.
constexpr int KEY_SLOTS = 3;
}  // namespace

// ---- settings ----

void GuiController::ShowHideSettings(bool show) {
    // The tap sounds here, for opening and closing alike, so OpenSettings must not play it a
    // second time.
    PlayTap();
    WindowRule::ShowHide(SettingsAnimator.Get(), Kind::IdleHidden, show);
}

// Settings take the place of the main screen, score and currency, so those three get the opposite
// flag and come back when the window closes.
void GuiController::OpenSettings(bool show) {
    ShowHideSettings(show);
    ShowHideMainScreen(!show);
    ShowHideScore(!show);
    ShowHideCurrency(!show);
}

// The setting flips before the tap plays, so turning sounds off is silent and turning them on clicks.
void GuiController::SwitchVibration() {
    if (GameManager* gm = GameManager::Instance()) gm->SwitchVibration();
    PlayTap();
    // The button is redrawn from the manager's flag instead of being toggled by itself, so the two
    // cannot drift apart. Without a manager it shows the unmuted look.
    UpdateVibrationButtonState();
}

void GuiController::SwitchSounds() {
    if (GameManager* gm = GameManager::Instance()) gm->SwitchSounds();
    PlayTap();
    UpdateSoundsButtonState();
}

void GuiController::SwitchMusic() {
    if (GameManager* gm = GameManager::Instance()) gm->SwitchMusic();
    PlayTap();
    UpdateMusicButtonState();
}

// Brings a switch to the wanted position without replaying a turn already made. With muted true,
// an animator resting in the idle-on state plays the turn-off state; a second call finds it in
// turn-off or idle-off and returns, so refreshing the button repeatedly causes no flicker.
void GuiController::ApplySwitchState(engine::Animator* animator, bool muted) {
    if (!animator) return;
    const std::string& target = muted ? SWITCHER_TURN_OFF_STATE : SWITCHER_TURN_ON_STATE;
    const std::string& idle = muted ? SWITCHER_IDLE_OFF_STATE : SWITCHER_IDLE_ON_STATE;
    const std::string& state = animator->GetCurrentStateName();
    if (state == target || state == idle) return;
    animator->Play(target, 0, 0.0f);
}

// Vibration has a pair of objects besides its animator; they get opposite flags, so one is shown
// and the other hidden. The pair is set even when the animator has nothing to play.
void GuiController::UpdateVibrationButtonState() {
    GameManager* gm = GameManager::Instance();
    bool muted = gm && gm->VibrationMuted;
    ApplySwitchState(VibrationAnimator.Get(), muted);
    SetActive(VibrationOn, !muted);
    SetActive(VibrationOff, muted);
}

void GuiController::UpdateSoundsButtonState() {
    GameManager* gm = GameManager::Instance();
    ApplySwitchState(SoundAnimator.Get(), gm && gm->SoundsMuted);
}

void GuiController::UpdateMusicButtonState() {
    GameManager* gm = GameManager::Instance();
    ApplySwitchState(MusicAnimator.Get(), gm && gm->MusicMuted);
}

// ---- counters ----

void GuiController::UpdateCoins(bool updateCustomizeBuyButton) {
    // With 120 coins banked and 7 picked up in this level the counter reads 127. Without a manager
    // the old text stays.
    GameManager* gm = GameManager::Instance();
    // Coins picked up in the running level count at once; they are banked only when the level is left.
    if (CoinsCount && gm) CoinsCount->SetText(std::to_string(gm->CoinsCount + gm->CurrentCoinsCollected));
    if (updateCustomizeBuyButton && CustomizeUiController) CustomizeUiController->UpdateUnlockButtonState(-1);
}

// Keys from the running level count together with the banked ones. With 1 banked and 1 just
// collected, slots 0 and 1 show the active icon and slot 2 the inactive one. Either list may hold
// fewer than KEY_SLOTS icons; the missing ones are skipped.
void GuiController::UpdateKeys() {
    GameManager* gm = GameManager::Instance();
    int keys = gm ? gm->KeysCount + gm->CurrentKeysCollected : 0;
    for (int i = 0; i < KEY_SLOTS; ++i) {
        if (i < static_cast<int>(KeysActive.size())) SetActive(KeysActive[i], i < keys);
        if (i < static_cast<int>(KeysInActive.size())) SetActive(KeysInActive[i], i >= keys);
    }
}

void GuiController::ShowHideCurrency(bool show) { WindowRule::ShowHide(CurrencyAnimator.Get(), Kind::IdleShown, show); }

// Showing overrides the configured currency for the coins, which appear even under NoCurrency.
// Hiding does not switch everything off: it returns both counters to what the config asks for, and
// hideKeys then has no effect.
void GuiController::ShowCoinsForced(bool show, bool hideKeys) {
    CurrencyTypeEnum currency = _commonGameConfig.GameCurrency;
    if (show) {
        SetActive(CoinsObject, true);
        // Keys are touched only in a game that has them, so forcing the coins never brings up a
        // key counter the config leaves out.
        if (currency == CurrencyTypeEnum::CoinsAndKeys) SetActive(KeysObject, !hideKeys);
        return;
    }
    SetActive(CoinsObject, currency != CurrencyTypeEnum::NoCurrency);
    SetActive(KeysObject, currency == CurrencyTypeEnum::CoinsAndKeys);
}

void GuiController::PlayCoinsEffect(const engine::Vec3& position) {
    if (CoinsEffectController) CoinsEffectController->Play(position);
}

// A missing transform means no burst, so callers can pass on an optional anchor as it is.
void GuiController::PlayCoinsEffect(engine::Transform* pos) {
    if (pos) PlayCoinsEffect(pos->Position());
}

// Zero when there is no effect, so a caller that waits for the coins to land does not wait for
// nothing.
float GuiController::SummaryDelayForIncreaseCoins() const {
    return CoinsEffectController ? CoinsEffectController->SummaryIncreaseDuration() : 0.0f;
}

float GuiController::DelayBeforeIncreaseCoins() const {
    return CoinsEffectController ? CoinsEffectController->DelayBeforeIncrease() : 0.0f;
}

// ---- free coins ----

void GuiController::GetFreeCoins(engine::Transform* pos) {
    PlayTap();
    // The reward is granted in a later callback, so the place of the burst is kept in a member
    // until then. A null position clears the one left by an earlier request.
    coinsSpawnPos = engine::Ref<engine::GameObject>(pos ? &pos->gameObject() : nullptr);
    if (!RewardedAvailable()) WindowRule::PlayDirect(NoAdsFreeGold.Get(), "NotEnoughShow");
    RequestRewarded(AdsPlacement::coins, &GuiController::OnFreeCoinsSuccess);
}

void GuiController::GetFreeCoins_GUIAction() {
    GetFreeCoins(MainCoinsButton ? &MainCoinsButton->transform() : nullptr);
}

// The manager grants the coins before the counter is redrawn, otherwise the label would show the
// old sum. UpdateCoins is told to leave the unlock button alone because it is refreshed separately
// below.
void GuiController::OnFreeCoinsSuccess() {
    if (GameManager* gm = GameManager::Instance()) gm->GetFreeCoins();
    UpdateCoins(false);
    if (coinsSpawnPos) PlayCoinsEffect(&coinsSpawnPos->transform());
    if (CustomizeUiController) CustomizeUiController->UpdateUnlockButtonState(-1);
    ReportRewarded(AdsPlacement::coins);
}

// ---- rate app ----

void GuiController::ShowHideRateApp(bool show) {
    // The flag follows the window in both directions, so it also drops when RateAppOpenStore
    // closes the window.
    RateAppShowned = show;
    WindowRule::ShowHide(RateAppAnimator.Get(), Kind::IdleHidden, show);
    ShowHideMainScreen(!show);
    ShowHideScore(!show);
    ShowHideCurrency(!show);
}

void GuiController::RateAppOpenStore() {
    // The device refuses anything but an absolute web address, so a bad host setting cannot run a program.
    if (!_urlOpener.Open(StoreHost + GOOGLE_PLAY_LINK + ApplicationIdentifier))
        engine::Log::Warning("GuiController: the store address '" + StoreHost + GOOGLE_PLAY_LINK +
                             ApplicationIdentifier + "' could not be opened");
    // The window closes whether or not the store opened, so a failed address leaves only the
    // warning and does not hold the player here.
    ShowHideRateApp(false);
}

// ---- the game's interface ----

GuiController* GuiController::Current() {
    // Null when there is no manager, when it has no interface yet, or when its interface is of
    // another type, so callers must check the result.
    GameManager* gm = GameManager::Instance();
    return gm ? dynamic_cast<GuiController*>(gm->Gui.Get()) : nullptr;
}

// ---- error window ----

void GuiController::ShowHideError(bool show) {
    if (show) {
        // The window stands alone, as closing it assumes: the main screen and the score come back then.
        ShowHideMainScreen(false);
        ShowHideScore(false);
        WindowRule::Show(ErrorAnimator.Get(), Kind::IdleHidden);
        return;
    }
    ShowHideMainScreen(true);
    ShowHideScore(true);
    WindowRule::Hide(ErrorAnimator.Get(), Kind::IdleHidden);
}

bool GuiController::DailiesShown() const {
    // A hidden-at-rest window is up from its show until its hide is played.
    return WindowRule::StateOf(DailiesAnimator.Get()) == WindowRule::SHOW_WINDOW_STATE;
}

// Null when the scene has no error animator.
engine::Transform* GuiController::ErrorWindow() const { return ErrorAnimator ? &ErrorAnimator->transform() : nullptr; }

// ---- skins window ----

void GuiController::ShowHideSkins(bool show) {
    // Opening and closing share the order: button states, preview camera, details, then the window
    // itself. On opening, the buttons, the preview and the start page are prepared before the show
    // animation begins, so the window does not appear with old contents.
    PlayTap();
    if (CustomizeUiController) CustomizeUiController->UpdateUnlockButtonState(-1);
    SkinsController* skins = SkinsController::Instance();  // the preview, unless a seam stands in
    // A filled seam replaces the scene's controller for this step only; each preview step below
    // makes the same choice for itself.
    if (Seams.ShowHidePreviewCamera) Seams.ShowHidePreviewCamera(show);
    else if (skins) skins->ShowHidePreviewCamera(show);
    if (CustomizeUiController) CustomizeUiController->ShowHideDetails(show);
    if (show) {
        if (CustomizeUiController) CustomizeUiController->UpdateAllButtons();
        GameManager* gm = GameManager::Instance();
        if (Seams.PreparePreview && gm) Seams.PreparePreview(gm->CurrentSkin);
        else if (skins && gm) skins->PreparePreview(gm->CurrentSkin);
        if (CustomizeUiController) CustomizeUiController->OpenStartPage();
        WindowRule::Show(SkinsAnimator.Get(), Kind::IdleHidden);
    } else {
        if (Seams.RemovePreviewObj) Seams.RemovePreviewObj();
        else if (skins) skins->RemovePreviewObj();
        WindowRule::Hide(SkinsAnimator.Get(), Kind::IdleHidden);
    }
    ShowHideMainScreen(!show);
    ShowHideScore(!show);
    // The shop needs the coin balance but not the keys. In a game with coins and keys, opening
    // leaves only the coins, and closing brings both back.
    ShowCoinsForced(show, true);
}

// ---- dailies window ----

void GuiController::InitializeDailies(const std::vector<DailyRewardEntity>& rewards) {
    if (DailiesWindow) DailiesWindow->InitializeDailies(rewards);
}

// The contents are rebuilt before the window is shown. Hiding clears the window's TimerStarted
// flag first, and the main screen and score return either way; the currency panel is not touched
// here.
void GuiController::ShowHideDailies(bool show) {
    if (show) {
        if (DailiesWindow) DailiesWindow->ReinitilizeWindow();
        WindowRule::Show(DailiesAnimator.Get(), Kind::IdleHidden);
    } else {
        if (DailiesWindow) DailiesWindow->TimerStarted = false;
        WindowRule::Hide(DailiesAnimator.Get(), Kind::IdleHidden);
    }
    ShowHideMainScreen(!show);
    ShowHideScore(!show);
}

// ---- small switches ----

void GuiController::ShowHideLoader(bool show) { SetActive(Loader, show); }
void GuiController::ShowHideBannersBg(bool show) { SetActive(BannersBG, show); }

// The seam runs in place of the consent service, not in addition to it.
void GuiController::WithdrawConsentClick_GUIAction() {
    if (Seams.WithdrawConsent) Seams.WithdrawConsent();
    else AppSDK::QuorlinGDPR::WithdrawConsent();
}

}  // namespace Quorlin::Casual::SDK
