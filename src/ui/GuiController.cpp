/*
 * Directs the game's windows: it sets up the main screen from the configuration, starts a level,
 * and leads a won level through its ad offers back to the main screen. InitializeGui comes first,
 * because later steps read the configuration it stores. A win runs from GameOver through LevelDone
 * to DelayedWinShow, which plays one group of buttons; those buttons bank the coins, load the next
 * level and end in ActionsAfterComplete. The drawn skin and two prize flags carry state between
 * these steps. A hook set in Seams replaces the matching service call.
 */
#include "ui/GuiController.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CoinBurstEffect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "feedback/AudioManager.h"
#include "flow/GameManager.h"
#include "frame/LocalizationKeys.h"
#include "services/QuorlinAdsManager.h"
#include "services/QuorlinAnalytics.h"
#include "services/QuorlinGDPR.h"
#include "skins/AdsChestsController.h"
#include "skins/PrizeMachineController.h"
#include "skins/SkinsController.h"
#include "ui/AccumulationHelper.h"
#include "ui/CustomizeWindowController.h"
#include "ui/DailyWindowController.h"
#include "ui/ScoreController.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Services::QuorlinAnalytics;
using AppSDK::Services::Ads::AdsPlacement;
using AppSDK::Services::Ads::AdsProvider;
using AppSDK::Services::Ads::AdsType;
using AppSDK::Services::Ads::QuorlinAdsManager;
using Kind = WindowRule::Kind;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}
}  // namespace

// ---- services ----

bool GuiController::HasAdsProvider() const { return _commonGameConfig.CurrentAdsProvider != AdsProvider::NoAds; }

// Decides which group a win shows, so it is asked again at each offer instead of being stored: an
// ad can become ready or run out between two calls.
bool GuiController::RewardedAvailable() const {
    return Seams.RewardedAdsIsAvailable ? Seams.RewardedAdsIsAvailable() : QuorlinAdsManager::RewardedAdsIsAvailable();
}

// Asks for a rewarded ad and calls the given member once it is granted. No refusal is passed back,
// so work that depends on the reward belongs in onSuccess and not after the call.
void GuiController::RequestRewarded(AdsPlacement placement, void (GuiController::*onSuccess)()) {
    // The grant may come frames later, or never; by then this controller may be gone with its scene.
    engine::Ref<GuiController> self(this);
    // Both values are captured by copy, because the locals are gone by the time a late grant
    // arrives.
    auto granted = [self, onSuccess] {
        if (self) (self.Get()->*onSuccess)();
    };
    if (Seams.ShowRewarded) Seams.ShowRewarded(granted, placement);
    else QuorlinAdsManager::ShowRewarded(granted, placement, nullptr);
}

// The success handlers for the multiplied coins and for the skin call this after paying out, so
// their report covers a granted ad and not a mere request.
void GuiController::ReportRewarded(AdsPlacement placement) {
    if (Seams.ReportRewardedShown) Seams.ReportRewardedShown(placement);
    else QuorlinAnalytics::AdShow(AdsType::rewarded, placement, "undefined");
}

void GuiController::PlayTap() {
    if (Seams.PlayTap) Seams.PlayTap();
    else if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioClipsEnum::Tap);
}

// ---- initialisation ----

void GuiController::InitializeGui(const CommonGameConfig& activeConfig, int progressionPoints) {
    // HasAdsProvider, PrepareWinLoseWindows and ShowCoinsOnMainScreen read this field, so it has
    // to be set before they run further down.
    _commonGameConfig = activeConfig;
    UpdateVibrationButtonState();
    UpdateMusicButtonState();
    UpdateSoundsButtonState();
    if (ScoreController) {
        ScoreController->InitializePlayerProgressionData(progressionPoints);
        ScoreController->SetupProgressView();
    }
    // This switch only turns counters on. A currency that the configuration leaves out keeps its
    // authored visibility: with Coins alone, KeysObject is not touched.
    switch (activeConfig.GameCurrency) {
        case CurrencyTypeEnum::CoinsAndKeys:
            SetActive(CoinsObject, true);
            SetActive(KeysObject, true);
            UpdateCoins(false);
            UpdateKeys();
            break;
        case CurrencyTypeEnum::Coins:
            SetActive(CoinsObject, true);
            UpdateCoins(false);
            break;
        case CurrencyTypeEnum::NoCurrency: break;
    }
    if (CustomizeUiController) CustomizeUiController->InitializeSkinsPages();
    SetActive(MainCoinsButton, activeConfig.CoinsOnMainScreen);
    SetActive(SkinsButton, activeConfig.GameHasSkins);
    // The branches set different objects. With the settings button on, VibrationSwitcherGroup
    // stays as it was; with it off, the three settings switchers do.
    if (activeConfig.ShowSettingsButton) {
        SetActive(SettingsButton, true);
        SetActive(VibrationSettingsSwitcher, activeConfig.VibrationSettings);
        SetActive(SoundsSettingsSwitcher, activeConfig.SoundsSettings);
        SetActive(MusicSettingsSwitcher, activeConfig.MusicSettings);
    } else {
        SetActive(SettingsButton, false);
        SetActive(VibrationSwitcherGroup, activeConfig.ShowVibrationSwitcher);
    }
    if (HasAdsProvider()) SetActive(BannersBG, true);
    PrepareWinLoseWindows();
    // The consent service answers only when consent rules apply; until then the button keeps its
    // authored visibility.
    if (Seams.GdprApplies) {
        SetActive(WithdrawConsentButton, Seams.GdprApplies());
    } else {
        // The callback holds the button and not this controller, so a late answer does not reach
        // through a controller that may have gone with its scene.
        AppSDK::QuorlinGDPR::RequestGdprApplicability(
            [button = WithdrawConsentButton](bool applies) { SetActive(button, applies); });
    }
    if (Seams.CheckGdpr) Seams.CheckGdpr();
    else AppSDK::QuorlinGDPR::CheckGDPR();
    ShowCoinsOnMainScreen();
}

// Switches off the groups that the chosen mechanics do not use and leaves the used ones as
// authored. Nothing is switched on here, so a second call with another mechanic would not bring a
// group back.
void GuiController::PrepareWinLoseWindows() {
    auto deactivate = [](const engine::Ref<engine::Animator>& group) {
        if (group) group->gameObject().SetActive(false);
    };
    // Without an ads provider all four ad groups go, whatever mechanics the configuration names.
    // DelayedWinShow tests the same condition and then plays the continue group.
    if (!HasAdsProvider()) {
        deactivate(AccumulationGroup);
        deactivate(MultiplyCoinsGroup);
        deactivate(BothMechanicsGroup);
        deactivate(SkipOrRevieveGroup);
        return;
    }
    switch (_commonGameConfig.WinAdsMechanic) {
        case WinAdsMechanicType::None:
            deactivate(AccumulationGroup);
            deactivate(MultiplyCoinsGroup);
            deactivate(BothMechanicsGroup);
            break;
        case WinAdsMechanicType::CoinsMultiply:
            deactivate(AccumulationGroup);
            deactivate(BothMechanicsGroup);
            break;
        case WinAdsMechanicType::Accumulation:
            deactivate(MultiplyCoinsGroup);
            deactivate(BothMechanicsGroup);
            break;
        case WinAdsMechanicType::BothMechanics:
            deactivate(AccumulationGroup);
            deactivate(MultiplyCoinsGroup);
            break;
    }
    // Skip and Revive share one group and differ here only in the button's wording.
    switch (_commonGameConfig.LoseAdsMechanic) {
        case LoseAdsMechanicType::None: deactivate(SkipOrRevieveGroup); break;
        case LoseAdsMechanicType::Skip:
        case LoseAdsMechanicType::Revive: ShowLoseButtonText(); break;
    }
}

// Picks the caption by the lose mechanic; with None the text is left alone. It runs at set-up and
// again on each loss, because the localized wording may have changed in between.
void GuiController::ShowLoseButtonText() {
    if (!ReviveButtonText) return;
    if (_commonGameConfig.LoseAdsMechanic == LoseAdsMechanicType::Skip)
        ReviveButtonText->SetText(UiFormat::Localized(LocalizationKeys::SKIP_LEVEL, SKIP_BUTTON_TEXT));
    else if (_commonGameConfig.LoseAdsMechanic == LoseAdsMechanicType::Revive)
        ReviveButtonText->SetText(UiFormat::Localized(LocalizationKeys::REVIVE, REVIVE_BUTTON_TEXT));
}

// ---- main screen and score panel ----

void GuiController::ShowHideMainScreen(bool show) {
    // An open rate window turns a request to show into a hide, so the main screen stays away. The
    // music, the consent check and the cross promotion below still follow show alone.
    if (!show || RateAppShowned) {
        WindowRule::Hide(MainScreenAnimator.Get(), Kind::IdleShown);
    } else if (WindowRule::Show(MainScreenAnimator.Get(), Kind::IdleShown)) {
        ShowCoinsOnMainScreen();
    }
    // While the rate window is up the start helper keeps its last state, for a show as well as a
    // hide.
    if (!RateAppShowned) SetActive(GameStartHelper, show);
    if (show) {
        // Back on the main screen (not merely behind a window such as the settings): the menu's look
        // and loop.
        if (ScoreController) ScoreController->ShowScoreInPlay(false);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicFor(false);
        if (Seams.CheckGdpr) Seams.CheckGdpr();
        else AppSDK::QuorlinGDPR::CheckGDPR();
        QuorlinAdsManager::ShowCrossPromo();
    } else {
        QuorlinAdsManager::HideCrossPromo();
    }
}

void GuiController::ShowHideScore(bool show) { WindowRule::ShowHide(ScoreAnimator.Get(), Kind::IdleShown, show); }

// Puts the configured reward into the button's label: a CoinsFromAds of 100 reads +100.
void GuiController::ShowCoinsOnMainScreen() {
    if (MainCoinsText) MainCoinsText->SetText(UiFormat::Apply("+{0}", _commonGameConfig.CoinsFromAds));
}

void GuiController::UpdateScore(int income) {
    if (ScoreController) ScoreController->UpdateScore(income);
}
// The argument's type picks the overload: UpdateProgress(1) comes here and UpdateProgress(1.0f)
// goes to the float one, and each is handed on to the matching overload of the score controller.
void GuiController::UpdateProgress(int progress) {
    if (ScoreController) ScoreController->UpdateProgress(progress);
}
void GuiController::UpdateProgress(float progress) {
    if (ScoreController) ScoreController->UpdateProgress(progress);
}
void GuiController::ResetProgressionData(int maxProgress) {
    if (ScoreController) ScoreController->InitializePlayerProgressionData(maxProgress);
}

// ---- a level ----

void GuiController::StartGame() {
    // The first touch of the joystick is the start button: it clicks like every other button.
    PlayTap();
    if (GameManager* gm = GameManager::Instance()) gm->StartGame();
    ShowHideMainScreen(false);
    if (ScoreController) {
        ScoreController->ShowHideAdditionalInfo(false);
        ScoreController->ShowScoreInPlay(true);
    }
    // Hiding the main screen leaves the music alone, because a window such as the settings hides
    // it too. The change to the level's music is therefore made here, where a level really starts.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicFor(true);
}

// Splits the end of a level. A loss refreshes the button's wording and waits in its own coroutine
// before its window; a win goes through LevelDone, which fills the score panel first.
void GuiController::GameOver(bool failed) {
    if (failed) {
        ShowLoseButtonText();  // in the language of a table that loaded after the level began
        StartRoutine(DelayedLoseShow());
        return;
    }
    LevelDone();
}

// Completes the score panel at once, while the win window waits for its delay. Call it once per
// won level, since each call starts another DelayedWinShow.
void GuiController::LevelDone() {
    if (ScoreController) {
        ScoreController->SetMaxProgress();
        ScoreController->ShowLevelPassed();
    }
    StartRoutine(DelayedWinShow());
}

// ---- the win window ----

engine::Routine GuiController::DelayedWinShow() {
    // The coroutine is suspended here, so everything below reads the coins, the ads' availability
    // and the configuration as they are after the delay, not as they were when the level ended.
    co_await engine::Wait{DelayForWinWindow};
    // Cleared before the mechanic runs, because GenerateAccumulation writes it only when a skin is
    // drawn. A true left from an earlier win would make FinishWinAfterSaves offer a prize that
    // this win did not earn.
    _bothMechanicsPrizeOwed = false;
    ShowHideScore(false);
    ShowCollectedCoins();
    if (ScoreController) {
        ScoreController->ShowLevelPassed();
        ScoreController->ShowBestScore();
        ScoreController->ShowHideAdditionalInfo(true);
    }
    WindowRule::Show(WinWindow.Get(), Kind::IdleHidden);
    // PrepareWinLoseWindows has switched off the win ad groups under these same conditions, so the
    // continue group is the one left to play.
    if (!HasAdsProvider() || _commonGameConfig.WinAdsMechanic == WinAdsMechanicType::None) {
        WindowRule::PlayDirect(ContinueGroupWin.Get(), SHOW_WINDOW_STATE);
        co_return;
    }
    switch (_commonGameConfig.WinAdsMechanic) {
        case WinAdsMechanicType::CoinsMultiply: ShowCoinsMultiplyMechanic(); break;
        case WinAdsMechanicType::Accumulation:
            // Set up before ShowAccumulationMechanic, which may go on to start this same helper
            // from the old progress to the new.
            if (AccHelper) AccHelper->InitializePercent();
            ShowAccumulationMechanic();
            break;
        case WinAdsMechanicType::BothMechanics:
            if (BMAccHelper) BMAccHelper->InitializePercent();
            ShowBothWinMechanic();
            break;
        default: break;  // an unknown mechanic leaves the window without a group
    }
}

// Writes both labels whichever mechanic is in use, so the group that appears later already has its
// amount. Without a GameManager the amount is 0.
void GuiController::ShowCollectedCoins() {
    GameManager* gm = GameManager::Instance();
    std::string text = UiFormat::Apply(UiFormat::Localized(LocalizationKeys::REWARD_TEXT_FORMAT, REWARD_TEXT_FORMAT),
                                       gm ? gm->CurrentCoinsCollected : 0);
    if (RewardText) RewardText->SetText(text);
    if (BMRewardText) BMRewardText->SetText(text);
}

void GuiController::ShowCoinsMultiplyMechanic() {
    // Three times nothing is nothing: a level that collected no coins offers no ad for them.
    GameManager* gm = GameManager::Instance();
    const bool coinsToMultiply = gm && gm->CurrentCoinsCollected > 0;
    // The choice is made once, as the window opens: 25 coins with an ad ready play the multiply
    // group, while 0 coins or no ad play the continue group.
    WindowRule::PlayDirect(RewardedAvailable() && coinsToMultiply ? MultiplyCoinsGroup.Get() : ContinueGroupWin.Get(),
                           SHOW_WINDOW_STATE);
}

// GenerateAccumulation is the step that adds the win's points, so when no ad is ready this path
// shows the continue group and leaves the accumulated progress where it was.
void GuiController::ShowAccumulationMechanic() {
    if (RewardedAvailable()) GenerateAccumulation();
    else WindowRule::PlayDirect(ContinueGroupWin.Get(), SHOW_WINDOW_STATE);
}

// Both mechanics share one path: GenerateAccumulation reads the configured mechanic and picks the
// matching image, helper and panel.
void GuiController::ShowBothWinMechanic() { ShowAccumulationMechanic(); }

// Draws a locked skin, adds this win's points and starts the progress display, then plays the
// panel of the configured mechanic. skinForAccumulation keeps the drawn index until the skin is
// granted, so no new draw may come between the offer and the grant. An index of -1 means that no
// skin could be drawn: Accumulation then falls back to the continue group, while BothMechanics
// still shows its panel without the prize parts.
void GuiController::GenerateAccumulation() {
    WinAdsMechanicType mechanic = _commonGameConfig.WinAdsMechanic;
    if (Seams.GetRandomSkinForAccumulation) {
        skinForAccumulation = Seams.GetRandomSkinForAccumulation();
    } else {
        // Locked accumulation skins in catalogue order, one drawn uniformly.
        skinForAccumulation = -1;
        SkinsController* skins = SkinsController::Instance();
        GameManager* gm = GameManager::Instance();
        if (skins && gm) {
            std::vector<int> locked;
            for (const Skin& s : skins->GetSkins(SkinUniqueness::Accumulation))
                if (!gm->IsSkinUnlocked(s.Index)) locked.push_back(s.Index);
            // With no locked skin left the index stays -1, which the branch below takes as nothing
            // to offer.
            if (!locked.empty())
                skinForAccumulation = locked[engine::Random::Range(0, static_cast<int>(locked.size()))];
        }
    }
    if (skinForAccumulation == -1) {
        if (mechanic == WinAdsMechanicType::BothMechanics) {
            SetActive(BMPrizeProgressGroup, false);
            SetActive(BMPrizeLabelGroup, false);
        } else if (mechanic == WinAdsMechanicType::Accumulation) {
            WindowRule::PlayDirect(ContinueGroupWin.Get(), SHOW_WINDOW_STATE);
            return;
        }
    } else if (GameManager* gm = GameManager::Instance()) {
        // Read before AccumulatePoints moves the progress, so that the helper can run from the old
        // value to the new. A start of 60 and an end of 100 fill the display over that span.
        int start = gm->CurrentAccumulationProgress;
        int end = gm->AccumulatePoints();
        engine::UiImage* image = nullptr;
        AccumulationHelper* helper = nullptr;
        if (mechanic == WinAdsMechanicType::BothMechanics) {
            SetActive(BMPrizeProgressGroup, true);
            SetActive(BMPrizeLabelGroup, true);
            image = BMAccumulationSkinImage.Get();
            helper = BMAccHelper.Get();
            // Decided from the numbers at once, without waiting for AccumulationGoalReached, so a
            // player who leaves the window early still gets the offer. An end of 100 owes the
            // prize, 99 does not.
            _bothMechanicsPrizeOwed = end >= 100;
        } else if (mechanic == WinAdsMechanicType::Accumulation) {
            image = AccumulationSkinImage.Get();
            helper = AccHelper.Get();
        }
        if (image) {
            std::string icon;
            if (Seams.GetIconForSkin) icon = Seams.GetIconForSkin(skinForAccumulation);
            else if (SkinsController* skins = SkinsController::Instance())
                icon = skins->GetIconForSkin(skinForAccumulation);
            // A skin without an icon name leaves the image with the sprite it already has.
            if (!icon.empty()) image->Sprite = icon;
        }
        if (helper) helper->StartAccumulation(start, end, skinForAccumulation);
    }
    WindowRule::PlayDirect(AccumulationPanel(), "ShowProgress");
}

// Showing and hiding both take the panel from here, so they act on the same group. The result is
// null for mechanics that have no progress display, and HideWinWindow stops on that.
engine::Animator* GuiController::AccumulationPanel() const {
    switch (_commonGameConfig.WinAdsMechanic) {
        case WinAdsMechanicType::BothMechanics: return BothMechanicsGroup.Get();
        case WinAdsMechanicType::Accumulation: return AccumulationGroup.Get();
        default: return nullptr;
    }
}

// Enables the buttons of both panels without asking for the mechanic, as PrepareWinLoseWindows has
// switched off the group that is not in use. AccumulationGoalReached and HideWinWindow disable the
// button of the active mechanic.
void GuiController::UnlockAccumulationScreen() {
    SetInteractable(AccumulationUnlockButton, true);
    SetInteractable(BMAccumulationUnlockButton, true);
}

// The two mechanics differ in when the prize appears. BothMechanics only notes the goal, because
// its coins are still to be collected, and FinishWinAfterSaves plays the prize state later;
// Accumulation goes to its prize state at once. The unlock button stays off until
// UnlockAccumulationScreen enables it.
void GuiController::AccumulationGoalReached() {
    if (_commonGameConfig.WinAdsMechanic == WinAdsMechanicType::BothMechanics) {
        AccumulationGoalReady = true;
        SetInteractable(BMAccumulationUnlockButton, false);
    } else if (_commonGameConfig.WinAdsMechanic == WinAdsMechanicType::Accumulation) {
        SetInteractable(AccumulationUnlockButton, false);
        WindowRule::PlayUnlessIn(AccumulationGroup.Get(), "ShowPrize");
    }
}

// ---- leaving the win window ----

void GuiController::NextLevel(bool coinsMultiplied) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->LevelNext();
    PlayTap();
    if (coinsMultiplied) {
        if (!RewardedAvailable()) {
            // Each panel has its own notice, so the mechanic picks the one that belongs to the
            // panel on screen.
            engine::Animator* notice = _commonGameConfig.WinAdsMechanic == WinAdsMechanicType::BothMechanics
                                           ? NoAdsGetX3BothView.Get()
                                           : NoAdsGetX3MultiplyView.Get();
            WindowRule::PlayDirect(notice, "NotEnoughShow");
        }
        // The coins stay unpaid until OnNextLevelMultipliedSuccess runs. The return keeps the
        // plain payout below from being made as well.
        RequestRewarded(AdsPlacement::mult_finish_reward, &GuiController::OnNextLevelMultipliedSuccess);
        return;
    }
    // Banked before FinishWinAfterSaves, which may stop at the prize offer. The ways out of that
    // offer, OnGetAccumulatedSkinSuccess and LoseAccumulatedSkin, load the next level without
    // calling BankWin.
    gm->BankWin(false);
    FinishWinAfterSaves(false);
}

// Does after the ad what NextLevel does at once for a plain win, with the multiplied payout. It
// passes true for skipInterstitial, so that no second ad is asked for right after the rewarded
// one.
void GuiController::OnNextLevelMultipliedSuccess() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->BankWin(true);
    FinishWinAfterSaves(true);
    ReportRewarded(AdsPlacement::mult_finish_reward);
}

void GuiController::FinishWinAfterSaves(bool skipInterstitial) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Either flag holds back the next level. AccumulationGoalReady is set when the goal is
    // reported and _bothMechanicsPrizeOwed as soon as the points reach 100, so the offer does not
    // depend on the report having come first.
    if (AccumulationGoalReady || _bothMechanicsPrizeOwed) {
        // The owed skin is offered first; the next level loads once it is taken or declined.
        AccumulationGoalReady = true;
        WindowRule::PlayUnlessIn(BothMechanicsGroup.Get(), "ShowPrize");
        return;
    }
    // The level is loaded before the score panel and the follow-up screens: ResetData needs the
    // returned progression, and ActionsAfterComplete has to see a rate window that the set-up may
    // have opened.
    int progression = gm->NextLevel(false, false, skipInterstitial);
    if (ScoreController) ScoreController->ResetData(progression);
    ShowAdsChestsOrPrizeMachine();
}

void GuiController::GetAccumulatedSkin() {
    if (!RewardedAvailable()) {
        engine::Animator* notice = _commonGameConfig.WinAdsMechanic == WinAdsMechanicType::BothMechanics
                                       ? NoAdsGetSkinBothView.Get()
                                       : NoAdsGetSkinAccumView.Get();
        WindowRule::PlayDirect(notice, "NotEnoughShow");
    }
    // The skin is unlocked only in the success handler, which reads skinForAccumulation at that
    // moment. Until then the flags stay set and the offer remains open.
    RequestRewarded(AdsPlacement::skin, &GuiController::OnGetAccumulatedSkinSuccess);
}

void GuiController::OnGetAccumulatedSkinSuccess() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->UnlockAccumulatedSkin(skinForAccumulation);
    // Both flags have to fall before the next win, or FinishWinAfterSaves would offer this prize
    // again. DelayedWinShow resets only _bothMechanicsPrizeOwed, so AccumulationGoalReady depends
    // on being cleared here and in LoseAccumulatedSkin.
    AccumulationGoalReady = false;
    _bothMechanicsPrizeOwed = false;
    int progression = gm->NextLevel(false, false, true);
    if (ScoreController) ScoreController->ResetData(progression);
    ShowAdsChestsOrPrizeMachine();
    ReportRewarded(AdsPlacement::skin);
}

// Declining the prize gives up the progress made towards it, and the next draw starts from the
// reset value. No rewarded ad was watched on this path, so the last argument of NextLevel is false
// and an interstitial is not ruled out.
void GuiController::LoseAccumulatedSkin() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->ResetAccumulationProgress();
    AccumulationGoalReady = false;
    _bothMechanicsPrizeOwed = false;
    int progression = gm->NextLevel(false, false, false);
    if (ScoreController) ScoreController->ResetData(progression);
    ShowAdsChestsOrPrizeMachine();
}

// The step after the chests, or in place of them. Without a GameManager, or with no prize machine
// due, the route ends on the main screen.
void GuiController::ShowPrizeMachineOrDone() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->CanShowPrizeMachine()) ShowPrizeMachine();
    else ActionsAfterComplete();
}

void GuiController::ShowPrizeMachine() {
    auto* prize = Mechanics::PrizeMachineController::Instance();
    if (!Seams.ShowPrizeMachine && !prize) {
        // Without a prize machine window nothing would ever close it: go on to the main screen.
        engine::Log::Warning("GuiController: no prize machine window to show; going on to the main screen");
        ActionsAfterComplete();
        return;
    }
    // From here the route waits for the window: ActionsAfterComplete is not called by this method
    // but by PrizeMachineWasClosed.
    ShowCoinsForced(true, true);
    if (Seams.ShowPrizeMachine) Seams.ShowPrizeMachine();
    else prize->ShowPrizeMachine();
}

// ---- the ads chests offer ----
// Offered after a won level, before the prize machine; closing it hands on to ShowPrizeMachineOrDone.

void GuiController::ShowAdsChestsOrPrizeMachine() {
    GameManager* gm = GameManager::Instance();
    auto* chests = Mechanics::AdsChestsController::Instance();
    // Asked once and kept, so that hiding the win window and opening the chests act on the same
    // answer. A missing GameManager or chest window counts as no.
    const bool chestsNext = gm && chests && gm->CanShowAdsChests();
    // The chest or the prize machine takes the win window's place: left under them, its panel and
    // buttons showed through theirs and stood beside them while they closed.
    if (chestsNext || (gm && gm->CanShowPrizeMachine())) HideWinWindow();
    if (chestsNext) chests->ShowWindow();
    else ShowPrizeMachineOrDone();
}

// Registered by name below, so a scene event can call it when the machine closes and bring the
// main screen back.
void GuiController::PrizeMachineWasClosed() { ActionsAfterComplete(); }

// The common end of the routes after a win. HideWinWindow may already have run when chests or a
// prize machine followed; the state check in it keeps a panel that is hiding from starting over.
void GuiController::ActionsAfterComplete() {
    // A rate window opened by the next level's set-up stays alone on screen, as its own show left it.
    ShowHideScore(!RateAppShowned);
    HideWinWindow();
    ShowHideMainScreen(true);
    if (ScoreController) ScoreController->ShowBestScore();
}

// Closes the window together with whichever group the win may have played. The continue group is
// hidden in each case, because the ad mechanics fall back to it when no ad is ready.
void GuiController::HideWinWindow() {
    WindowRule::Hide(WinWindow.Get(), Kind::IdleHidden);
    WindowRule::Hide(ContinueGroupWin.Get(), Kind::IdleHidden);
    if (!HasAdsProvider()) return;
    WinAdsMechanicType mechanic = _commonGameConfig.WinAdsMechanic;
    if (mechanic == WinAdsMechanicType::CoinsMultiply) {
        WindowRule::Hide(MultiplyCoinsGroup.Get(), Kind::IdleHidden);
        return;
    }
    engine::Animator* group = AccumulationPanel();
    if (!group) return;
    std::string state = WindowRule::StateOf(group);
    // The panel closes with the partner of the state it is in: ShowProgress leads to HideProgress
    // and ShowPrize to HidePrize. A panel already hiding or idle is left alone, so its animation
    // is not played twice.
    if (state != "HidePrize" && state != "HideProgress" && state != IDLE_WINDOW_STATE) {
        if (state == "ShowProgress") group->Play("HideProgress", 0, 0.0f);
        else if (state == "ShowPrize") group->Play("HidePrize", 0, 0.0f);
    }
    // Leaves the unlock button off for the next win, where UnlockAccumulationScreen has to enable
    // it again.
    SetInteractable(
        mechanic == WinAdsMechanicType::BothMechanics ? BMAccumulationUnlockButton : AccumulationUnlockButton, false);
}

// The strings are the names by which scene data and events find these members, so a renamed string
// breaks a binding without a compile error. GetFreeCoins_GUIAction is registered under two names,
// and both lead to the same method.
void GuiController::RegisterType() {
    engine::Register<GuiController>("GuiController")
        .Base<engine::Component>()
        // score and main screen
        .Field("ScoreController", &GuiController::ScoreController)
        .Field("ScoreAnimator", &GuiController::ScoreAnimator)
        .Field("MainScreenAnimator", &GuiController::MainScreenAnimator)
        .Field("GameStartHelper", &GuiController::GameStartHelper)
        // win window
        .Field("WinWindow", &GuiController::WinWindow)
        .Field("MultiplyCoinsGroup", &GuiController::MultiplyCoinsGroup)
        .Field("AccumulationGroup", &GuiController::AccumulationGroup)
        .Field("BothMechanicsGroup", &GuiController::BothMechanicsGroup)
        .Field("ContinueGroupWin", &GuiController::ContinueGroupWin)
        .Field("AccumulationSkinImage", &GuiController::AccumulationSkinImage)
        .Field("BMAccumulationSkinImage", &GuiController::BMAccumulationSkinImage)
        .Field("AccHelper", &GuiController::AccHelper)
        .Field("BMAccHelper", &GuiController::BMAccHelper)
        .Field("AccumulationUnlockButton", &GuiController::AccumulationUnlockButton)
        .Field("BMAccumulationUnlockButton", &GuiController::BMAccumulationUnlockButton)
        .Field("RewardText", &GuiController::RewardText)
        .Field("BMRewardText", &GuiController::BMRewardText)
        .Field("BMPrizeProgressGroup", &GuiController::BMPrizeProgressGroup)
        .Field("BMPrizeLabelGroup", &GuiController::BMPrizeLabelGroup)
        .Field("DelayForWinWindow", &GuiController::DelayForWinWindow)
        // lose window
        .Field("LoseWindow", &GuiController::LoseWindow)
        .Field("SkipOrRevieveCountdown", &GuiController::SkipOrRevieveCountdown)
        .Field("SkipOrRevieveGroup", &GuiController::SkipOrRevieveGroup)
        .Field("ContinueGroupLose", &GuiController::ContinueGroupLose)
        .Field("ReviveButtonText", &GuiController::ReviveButtonText)
        .Field("DelayForLoseWindow", &GuiController::DelayForLoseWindow)
        // notices
        .Field("NoAdsRevive", &GuiController::NoAdsRevive)
        .Field("NoAdsGetX3MultiplyView", &GuiController::NoAdsGetX3MultiplyView)
        .Field("NoAdsGetSkinAccumView", &GuiController::NoAdsGetSkinAccumView)
        .Field("NoAdsGetX3BothView", &GuiController::NoAdsGetX3BothView)
        .Field("NoAdsGetSkinBothView", &GuiController::NoAdsGetSkinBothView)
        .Field("NoAdsFreeGold", &GuiController::NoAdsFreeGold)
        // currency
        .Field("CoinsCount", &GuiController::CoinsCount)
        .Field("CurrencyAnimator", &GuiController::CurrencyAnimator)
        .Field("CoinsObject", &GuiController::CoinsObject)
        .Field("KeysObject", &GuiController::KeysObject)
        .Field("KeysActive", &GuiController::KeysActive)
        .Field("KeysInActive", &GuiController::KeysInActive)
        .Field("MainCoinsButton", &GuiController::MainCoinsButton)
        .Field("MainCoinsText", &GuiController::MainCoinsText)
        .Field("CoinsEffectController", &GuiController::CoinsEffectController)
        // settings
        .Field("SettingsButton", &GuiController::SettingsButton)
        .Field("SettingsAnimator", &GuiController::SettingsAnimator)
        .Field("VibrationSettingsSwitcher", &GuiController::VibrationSettingsSwitcher)
        .Field("SoundsSettingsSwitcher", &GuiController::SoundsSettingsSwitcher)
        .Field("MusicSettingsSwitcher", &GuiController::MusicSettingsSwitcher)
        .Field("VibrationSwitcherGroup", &GuiController::VibrationSwitcherGroup)
        .Field("VibrationAnimator", &GuiController::VibrationAnimator)
        .Field("SoundAnimator", &GuiController::SoundAnimator)
        .Field("MusicAnimator", &GuiController::MusicAnimator)
        .Field("VibrationOn", &GuiController::VibrationOn)
        .Field("VibrationOff", &GuiController::VibrationOff)
        // utility windows
        .Field("RateAppAnimator", &GuiController::RateAppAnimator)
        .Field("ErrorAnimator", &GuiController::ErrorAnimator)
        .Field("SkinsButton", &GuiController::SkinsButton)
        .Field("SkinsAnimator", &GuiController::SkinsAnimator)
        .Field("CustomizeUiController", &GuiController::CustomizeUiController)
        .Field("DailiesWindow", &GuiController::DailiesWindow)
        .Field("DailiesAnimator", &GuiController::DailiesAnimator)
        .Field("Loader", &GuiController::Loader)
        .Field("BannersBG", &GuiController::BannersBG)
        .Field("WithdrawConsentButton", &GuiController::WithdrawConsentButton)
        .Field("StoreHost", &GuiController::StoreHost)
        .Field("ApplicationIdentifier", &GuiController::ApplicationIdentifier)
        // what buttons and scene events bind
        .Method("StartGame", &GuiController::StartGame)
        .Method("NextLevel", &GuiController::NextLevel)
        .Method("GetAccumulatedSkin", &GuiController::GetAccumulatedSkin)
        .Method("LoseAccumulatedSkin", &GuiController::LoseAccumulatedSkin)
        .Method("UseSkipOrRevive", &GuiController::UseSkipOrRevive)
        .Method("RestartGame", &GuiController::RestartGame)
        .Method("PrizeMachineWasClosed", &GuiController::PrizeMachineWasClosed)
        .Method("SkipOrReviveCountdownFailed", &GuiController::SkipOrReviveCountdownFailed)
        .Method("OpenSettings", &GuiController::OpenSettings)
        .Method("ShowHideSettings", &GuiController::ShowHideSettings)
        .Method("SwitchVibration", &GuiController::SwitchVibration)
        .Method("SwitchSounds", &GuiController::SwitchSounds)
        .Method("SwitchMusic", &GuiController::SwitchMusic)
        .Method("GetFreeCoins", &GuiController::GetFreeCoins_GUIAction)
        .Method("GetFreeCoins_GUIAction", &GuiController::GetFreeCoins_GUIAction)
        .Method("ShowHideRateApp", &GuiController::ShowHideRateApp)
        .Method("RateAppOpenStore", &GuiController::RateAppOpenStore)
        .Method("ShowHideError", &GuiController::ShowHideError)
        .Method("ShowHideSkins", &GuiController::ShowHideSkins)
        .Method("ShowHideDailies", &GuiController::ShowHideDailies)
        .Method("ShowHideLoader", &GuiController::ShowHideLoader)
        .Method("ShowHideBannersBg", &GuiController::ShowHideBannersBg)
        .Method("WithdrawConsentClick_GUIAction", &GuiController::WithdrawConsentClick_GUIAction);
}

}  // namespace Quorlin::Casual::SDK
