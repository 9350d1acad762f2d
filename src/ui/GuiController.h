#pragma once
// The main scene's one interface controller: every window of the game and the flow between them around
// a level (main screen, score panel, win window with its ad-funded groups, lose window with the
// skip-or-revive countdown) plus the settings, currency and utility windows.
//
// Sources: GuiController.cpp (initialisation, main screen, start of a level, the win window),
// GuiControllerLose.cpp (the lose window), GuiControllerWindows.cpp (settings, counters, free coins,
// rate app, error, skins and dailies windows, small switches).
//
// Every window is an Animator played into named states by WindowRule; buttons bind their OnClick to the
// public operations below. Waits run in game time (they stretch with slow motion).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/device/UrlOpener.h"
#include "flow/DailyRewardEntity.h"
#include "flow/GuiView.h"
#include "frame/CommonGameConfig.h"
#include "services/AdsPlacement.h"
#include "ui/GuiControllerSeams.h"
#include "ui/WindowRule.h"

namespace engine {
class Animator;
class Button;
class CoinBurstEffect;
class GameObject;
class Transform;
class UiImage;
class UiText;
struct Routine;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class AccumulationHelper;
class CustomizeWindowController;
class DailyWindowController;
class ScoreController;

class GuiController : public GuiView {
public:
    // The game's interface (GameManager::Gui), or null.
    static GuiController* Current();
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string SHOW_WINDOW_STATE = WindowRule::SHOW_WINDOW_STATE;
    static inline const std::string IDLE_WINDOW_STATE = WindowRule::IDLE_WINDOW_STATE;
    static inline const std::string HIDE_WINDOW_STATE = WindowRule::HIDE_WINDOW_STATE;
    static inline const std::string REWARD_TEXT_FORMAT = "REWARD: {0}";
    static inline const std::string SKIP_BUTTON_TEXT = "SKIP LEVEL";
    static inline const std::string REVIVE_BUTTON_TEXT = "REVIVE";
    static inline const std::string SWITCHER_TURN_ON_STATE = "SwitcherTurnOn";
    static inline const std::string SWITCHER_IDLE_ON_STATE = "SwitcherTurnOnIdle";
    static inline const std::string SWITCHER_TURN_OFF_STATE = "SwitcherTurnOff";
    static inline const std::string SWITCHER_IDLE_OFF_STATE = "SwitcherTurnOffIdle";
    // The store's app-details address up to its query key; StoreHost goes in front, the identifier after.
    static inline const std::string GOOGLE_PLAY_LINK = "/store/apps/details?id=";

    // ---- score and main screen ----
    engine::Ref<Casual::SDK::ScoreController> ScoreController;  // score and progress labels
    engine::Ref<engine::Animator> ScoreAnimator;                // in-play score panel (idle = shown)
    engine::Ref<engine::Animator> MainScreenAnimator;           // between-levels screen (idle = shown)
    engine::Ref<engine::GameObject> GameStartHelper;            // the main screen's tap-to-start area

    // ---- win window ----
    engine::Ref<engine::Animator> WinWindow;
    engine::Ref<engine::Animator> MultiplyCoinsGroup;  // multiply the level's coins for an ad
    engine::Ref<engine::Animator> AccumulationGroup;   // skin accumulation progress and prize
    engine::Ref<engine::Animator> BothMechanicsGroup;  // both mechanics in one panel
    engine::Ref<engine::Animator> ContinueGroupWin;    // plain continue
    engine::Ref<engine::UiImage> AccumulationSkinImage;
    engine::Ref<engine::UiImage> BMAccumulationSkinImage;
    engine::Ref<AccumulationHelper> AccHelper;
    engine::Ref<AccumulationHelper> BMAccHelper;
    engine::Ref<engine::Button> AccumulationUnlockButton;
    engine::Ref<engine::Button> BMAccumulationUnlockButton;
    engine::Ref<engine::UiText> RewardText;
    engine::Ref<engine::UiText> BMRewardText;
    engine::Ref<engine::GameObject> BMPrizeProgressGroup;
    engine::Ref<engine::GameObject> BMPrizeLabelGroup;
    float DelayForWinWindow = 2.0f;  // seconds of game time

    // ---- lose window ----
    engine::Ref<engine::Animator> LoseWindow;
    engine::Ref<engine::Animator> SkipOrRevieveCountdown;  // countdown over the skip/revive button
    engine::Ref<engine::Animator> SkipOrRevieveGroup;
    engine::Ref<engine::Animator> ContinueGroupLose;  // retry
    engine::Ref<engine::UiText> ReviveButtonText;
    float DelayForLoseWindow = 1.5f;  // seconds of game time

    // ---- ad-unavailable notices ----
    engine::Ref<engine::Animator> NoAdsRevive;
    engine::Ref<engine::Animator> NoAdsGetX3MultiplyView;
    engine::Ref<engine::Animator> NoAdsGetSkinAccumView;
    engine::Ref<engine::Animator> NoAdsGetX3BothView;
    engine::Ref<engine::Animator> NoAdsGetSkinBothView;
    engine::Ref<engine::Animator> NoAdsFreeGold;

    // ---- currency ----
    engine::Ref<engine::UiText> CoinsCount;
    engine::Ref<engine::Animator> CurrencyAnimator;  // idle = shown
    engine::Ref<engine::GameObject> CoinsObject;
    engine::Ref<engine::GameObject> KeysObject;
    std::vector<engine::Ref<engine::GameObject>> KeysActive;    // filled key slots 0..2
    std::vector<engine::Ref<engine::GameObject>> KeysInActive;  // empty key slots 0..2
    engine::Ref<engine::GameObject> MainCoinsButton;            // free coins on the main screen
    engine::Ref<engine::UiText> MainCoinsText;                  // its "+N" label
    engine::Ref<engine::CoinBurstEffect> CoinsEffectController;

    // ---- settings ----
    engine::Ref<engine::GameObject> SettingsButton;
    engine::Ref<engine::Animator> SettingsAnimator;
    engine::Ref<engine::GameObject> VibrationSettingsSwitcher;
    engine::Ref<engine::GameObject> SoundsSettingsSwitcher;
    engine::Ref<engine::GameObject> MusicSettingsSwitcher;
    engine::Ref<engine::GameObject> VibrationSwitcherGroup;  // stand-alone switch without a settings button
    engine::Ref<engine::Animator> VibrationAnimator;
    engine::Ref<engine::Animator> SoundAnimator;
    engine::Ref<engine::Animator> MusicAnimator;
    engine::Ref<engine::GameObject> VibrationOn;
    engine::Ref<engine::GameObject> VibrationOff;

    // ---- utility windows ----
    engine::Ref<engine::Animator> RateAppAnimator;
    engine::Ref<engine::Animator> ErrorAnimator;
    engine::Ref<engine::GameObject> SkinsButton;
    engine::Ref<engine::Animator> SkinsAnimator;
    engine::Ref<CustomizeWindowController> CustomizeUiController;
    engine::Ref<DailyWindowController> DailiesWindow;
    engine::Ref<engine::Animator> DailiesAnimator;
    engine::Ref<engine::GameObject> Loader;
    engine::Ref<engine::GameObject> BannersBG;
    engine::Ref<engine::GameObject> WithdrawConsentButton;
    // Where the rate button sends the player: "https://" host and the application's store identifier.
    std::string StoreHost = "https://play.google.com";
    std::string ApplicationIdentifier = "com.quorlin.dunmarrow";

    // ---- run-time state ----
    bool RateAppShowned = false;                    // the rate-app window is up; the main screen stays hidden meanwhile
    int skinForAccumulation = -1;                   // skin on offer in this win's accumulation
    bool AccumulationGoalReady = false;             // both-mechanics panel: the accumulation reached 100 %
    engine::Ref<engine::GameObject> coinsSpawnPos;  // where the free-coins burst starts (its object)

    // Reaches outside the interface; empty members use the real services.
    GuiControllerSeams Seams;

    // ---- called by other parts ----
    void InitializeGui(const CommonGameConfig& activeConfig, int progressionPoints) override;
    void GameOver(bool failed) override;
    void StartGame();
    void AccumulationGoalReached();
    void UnlockAccumulationScreen();
    void ShowPrizeMachineOrDone() override;
    // The ads chests when GameManager allows them, else ShowPrizeMachineOrDone.
    void ShowAdsChestsOrPrizeMachine();
    void ActionsAfterComplete() override;
    void UpdateScore(int income) override;
    void UpdateProgress(int progress) override;
    void UpdateProgress(float progress);
    void ResetProgressionData(int maxProgress) override;
    void SkipOrReviveCountdownFailed();

    // ---- win and lose buttons ----
    void NextLevel(bool coinsMultiplied);
    void GetAccumulatedSkin();
    void LoseAccumulatedSkin();
    void UseSkipOrRevive();
    void RestartGame();
    // Content edited while the game runs (hot reload): the level is built again as the retry does, the
    // level's own win window goes, and a window that keeps the main screen hidden (the daily reward, the
    // rate prompt) stays up over the rebuilt level as it was before the edit.
    void RebuildLevelForReload();
    void PrizeMachineWasClosed();

    // ---- settings, counters and utility windows ----
    void OpenSettings(bool show);
    void ShowHideSettings(bool show);
    void SwitchVibration();
    void SwitchSounds();
    void SwitchMusic();
    void UpdateVibrationButtonState();
    void UpdateSoundsButtonState();
    void UpdateMusicButtonState();
    void UpdateCoins(bool updateCustomizeBuyButton) override;
    void UpdateKeys() override;
    void ShowHideCurrency(bool show);
    void ShowCoinsForced(bool show, bool hideKeys) override;
    void PlayCoinsEffect(const engine::Vec3& position) override;
    void PlayCoinsEffect(engine::Transform* pos);
    float SummaryDelayForIncreaseCoins() const override;  // seconds from the first coin's arrival to the last
    float DelayBeforeIncreaseCoins() const override;      // seconds before the first coin arrives
    void GetFreeCoins(engine::Transform* pos);
    // The free-coins button's binding: the burst starts at the button.
    void GetFreeCoins_GUIAction();
    void ShowHideRateApp(bool show) override;
    void RateAppOpenStore();
    void ShowHideError(bool show) override;
    engine::Transform* ErrorWindow() const override;
    bool DailiesShown() const override;
    void ShowHideSkins(bool show);
    void InitializeDailies(const std::vector<DailyRewardEntity>& rewards) override;
    void ShowHideDailies(bool show) override;
    void ShowHideLoader(bool show);
    void ShowHideBannersBg(bool show);
    void WithdrawConsentClick_GUIAction();

    // ---- internal steps, public so that scene controls and tests can reach them ----
    void PrepareWinLoseWindows();
    void ShowHideMainScreen(bool show);
    void ShowHideScore(bool show);
    void ShowCoinsOnMainScreen();
    void LevelDone();
    void ShowCoinsMultiplyMechanic();
    void ShowAccumulationMechanic();
    void ShowBothWinMechanic();
    void GenerateAccumulation();
    void ShowCollectedCoins();
    void OnNextLevelMultipliedSuccess();
    void OnGetAccumulatedSkinSuccess();
    void OnSkipOrRevive();
    // The lose window's ad button names what the cohort's lose mechanic gives, in the player's language.
    void ShowLoseButtonText();
    void OnFreeCoinsSuccess();
    void ShowPrizeMachine();
    void HideWinWindow();
    void HideLoseWindow();

    // The active configuration, as given to InitializeGui.
    const CommonGameConfig& ActiveConfig() const { return _commonGameConfig; }
    // Addresses the rate button asked the device to open (recorded in headless runs).
    const engine::UrlOpener& StoreOpener() const { return _urlOpener; }

private:
    engine::Routine DelayedWinShow();
    engine::Routine DelayedLoseShow();
    bool HasAdsProvider() const;
    bool RewardedAvailable() const;
    void RequestRewarded(AppSDK::Services::Ads::AdsPlacement placement, void (GuiController::*onSuccess)());
    void ReportRewarded(AppSDK::Services::Ads::AdsPlacement placement);
    void PlayTap();
    void ApplySwitchState(engine::Animator* animator, bool muted);
    // The win group that shows the accumulation (by mechanic), or null.
    engine::Animator* AccumulationPanel() const;
    void FinishWinAfterSaves(bool skipInterstitial);
    // Both-mechanics panel: this win's fill ends at 100 %, so the skin is owed even if the player leaves
    // before the bar has finished and AccumulationGoalReached has come.
    bool _bothMechanicsPrizeOwed = false;

    CommonGameConfig _commonGameConfig;
    engine::UrlOpener _urlOpener;
};

}  // namespace Quorlin::Casual::SDK
