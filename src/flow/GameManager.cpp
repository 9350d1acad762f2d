/*
 * Runs the game from start-up through one level after another. OnStart takes the cohort first,
 * because the settings, the level, the interface, vibrations and ads set up after it read its
 * presets. From then on StartGame opens play, LevelCompleted closes it and NextLevel puts up the
 * level to play, with GameOver telling whether a finish still counts. State changes pass through
 * RaiseState, and end reports through SendEndLevel. A win's coins and keys are only noted in
 * LevelCompleted, and NextLevel drops that note if they were not banked.
 */
#include "flow/GameManager.h"
#include "flow/StoredValues.h"

#include "camera/ShakeCameraController.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/scene/RenderFields.h"
#include "engine/vcam/scene/CameraBrainComponent.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"
#include "feedback/AudioManager.h"
#include "feedback/VibrationController.h"
#include "flow/EnvironmentData.h"
#include "flow/GamesPlayedHelper.h"
#include "flow/GuiView.h"
#include "flow/PathEffectView.h"
#include "flow/PlayerView.h"
#include "flow/PrizeMachineView.h"
#include "flow/SkinsView.h"
#include "frame/ConfigEnumNames.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/RunningGame.h"
#include "services/QuorlinAdsManager.h"
#include "services/QuorlinAnalytics.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Services::LevelResult;
using AppSDK::Services::QuorlinAnalytics;
using AppSDK::Services::Ads::AdsProvider;
using AppSDK::Services::Ads::QuorlinAdsManager;

// ---- preset accessors ----
// A cohort without a preset (a broken settings asset, or no cohort chosen yet) reads the code defaults,
// so that nothing downstream has to test for absent presets.

namespace {
// Returns a reference either into the preset or to one static default per preset type, built on
// first use. A caller must not keep the reference across a change of cohort, since the old preset
// may go with it.
template <class P>
const P& OrDefault(const std::shared_ptr<const P>& preset) {
    static const P DEFAULTS{};
    return preset ? *preset : DEFAULTS;
}
}  // namespace

// The conditional makes a temporary shared_ptr, but the reference outlives it because
// _activeCohort holds its own share of the preset. The same holds for the accessors below.
const CommonGameConfig& GameManager::ActiveConfig() const {
    return OrDefault(_activeCohort ? _activeCohort->MainPreset : nullptr);
}
const SpecificConfigurationProfile& GameManager::GameCurrentProfile() const {
    return OrDefault(_activeCohort ? _activeCohort->SpecificPreset : nullptr);
}
const LevelsPreset& GameManager::ActiveLevelsPreset() const {
    return OrDefault(_activeCohort ? _activeCohort->LevelsPreset : nullptr);
}
const GraphicsSettingsConfig& GameManager::ActiveGraphicsPreset() const {
    return OrDefault(_activeCohort ? _activeCohort->GraphicsPreset : nullptr);
}
const Mechanics::PrizeMachinePreset& GameManager::ActivePrizeMachinePreset() const {
    return OrDefault(_activeCohort ? _activeCohort->PrizeMachinePreset : nullptr);
}

// ---- start-up ----

void GameManager::OnStart() {
    // Keeps finish and fail triggers without effect until StartGame clears it.
    GameOver = true;
    Gui = engine::Engine::Current().FindObjectOfType<GuiView>();
    // The callback runs inside this call, once the cohort is set, so everything in it can read the
    // presets.
    InitializeGameProfile([this] {
        InitializeGameSettings();
        InitializePlayerSettings();
        if (SkinsView* skins = SkinsView::Installed()) skins->ChangeSkin(CurrentSkin, false);
        // As an initialization this shows no ad, sends no end report and leaves a pending win's
        // note alone. The progression is handed to InitializeGui, since NextLevel resets the
        // interface's progression only on its other path.
        int progression = NextLevel(false, true, false);
        if (Gui) Gui->InitializeGui(ActiveConfig(), progression);
        if (AudioManager* audio = AudioManager::Instance()) audio->InitializeAudio();
        VibrationController::Instance().Initialize(GameCurrentProfile().VibrationConfig);
        if (auto* prize = PrizeMachineView::Installed())
            prize->Initialize(_activeCohort ? _activeCohort->PrizeMachinePreset : nullptr);
        // The daily window is opened before NoticeStoreWhenFree starts, so that routine finds it
        // shown and waits for it.
        if (DailyRewardActive && Gui) {
            Gui->InitializeDailies(DailyRewards);
            if (IsDailyRewardAvailable()) Gui->ShowHideDailies(true);
        }
        StartRoutine(NoticeStoreWhenFree());
        const CommonGameConfig& config = ActiveConfig();
        QuorlinAdsManager::InitializeAds(config.DelayInSecondsBeforeFirstInterstitialAd,
                                         config.DelayInSecondsBetweenInterstitialAds,
                                         config.InterstitialsFrequencyInLevels);
    });
}

engine::Routine GameManager::NoticeStoreWhenFree() {
    // The notice about the saved game comes once the daily reward window (if it opened) is closed, so
    // the one never covers the other.
    NoticeUnsavedProgress(true);
    // Gui is tested again after each wait, because the interface may be destroyed while the
    // routine sleeps.
    co_await engine::Wait{0.0f};
    while (Gui && Gui->DailiesShown()) co_await engine::Wait{0.25f};
    NoticeUnsavedProgress(false);
}

// The callback is run before returning, and also when no cohort was chosen: the accessors then
// give the code defaults.
void GameManager::InitializeGameProfile(const std::function<void()>& callback) {
    _activeCohort = AppSDK::QuorlinAbTestManager::ActiveCohort;
    if (!_activeCohort) engine::Log::Warning("GameManager: no cohort was chosen; playing on the code defaults");
    QuorlinAnalytics::SendPlayerCohortToAnalytics();
    if (callback) callback();
}

// The cohort has to be replaced first, as both set-ups below read their presets from it.
// References taken from the accessors earlier belong to the old presets.
void GameManager::TakeReloadedCohort() {
    _activeCohort = AppSDK::QuorlinAbTestManager::ActiveCohort;
    VibrationController::Instance().Initialize(GameCurrentProfile().VibrationConfig);
    if (auto* prize = PrizeMachineView::Installed())
        prize->Initialize(_activeCohort ? _activeCohort->PrizeMachinePreset : nullptr);
}

// ---- state transitions ----

void GameManager::RaiseState(GameState state) {
    // The state trace in the log is what headless runs and their tests read to follow a level.
    static const char* const NAMES[] = {"None", "Start", "Done", "Restart", "Fail", "Next"};
    // NAMES is indexed by the enum's value, so both must keep the same order: Done is 2 and prints
    // "Done". A value outside 0 to 5 prints "?".
    int index = static_cast<int>(state);
    engine::Log::Info(std::string("Game state -> ") + (index >= 0 && index < 6 ? NAMES[index] : "?"));
    // Listeners see the new state while CurrentGameState still holds the previous one.
    OnGameStateChanged.Invoke(state);
    // A listener must not raise another state from its handler: this line runs after it and would
    // put the outer state back as the current one.
    CurrentGameState = state;
}

void GameManager::LevelRestart() { RaiseState(GameState::Restart); }
void GameManager::LevelDone() { RaiseState(GameState::Done); }
void GameManager::LevelNext() { RaiseState(GameState::Next); }
void GameManager::LevelFail() { RaiseState(GameState::Fail); }

void GameManager::OnAwake() {
    // Each entry reads the registered instance at the call, so a destroyed manager counts as no game.
    RunningGame::Config = []() -> const CommonGameConfig* {
        // Null means there is no manager; a manager without a cohort still answers with the code
        // defaults.
        GameManager* gm = Instance();
        return gm ? &gm->ActiveConfig() : nullptr;
    };
    // An empty optional tells "no game" apart from any level number.
    RunningGame::Level = []() -> std::optional<int> {
        if (GameManager* gm = Instance()) return gm->CurrentLevel;
        return std::nullopt;
    };
    // Without a manager this answers false, so no game is not reported as a finished one. The
    // three mute switches below answer the same way.
    RunningGame::GameOver = [] {
        GameManager* gm = Instance();
        return gm && gm->GameOver;
    };
    RunningGame::SoundsMuted = [] {
        GameManager* gm = Instance();
        return gm && gm->SoundsMuted;
    };
    RunningGame::MusicMuted = [] {
        GameManager* gm = Instance();
        return gm && gm->MusicMuted;
    };
    RunningGame::VibrationMuted = [] {
        GameManager* gm = Instance();
        return gm && gm->VibrationMuted;
    };
    RunningGame::GraphicsPreset = []() -> const GraphicsSettingsConfig* {
        GameManager* gm = Instance();
        return gm ? &gm->ActiveGraphicsPreset() : nullptr;
    };
    // Null at either step, no manager or no current fighter, ends as a null object.
    RunningGame::Player = []() -> engine::GameObject* {
        GameManager* gm = Instance();
        PlayerView* player = gm ? gm->CurrentPlayerController.Get() : nullptr;
        return player ? &player->gameObject() : nullptr;
    };
}

engine::GameObject* GameManager::GuiObject() const { return Gui ? &Gui->gameObject() : nullptr; }

// GameOver is cleared and the start report sent before the state is raised, so Start listeners
// already find a running level with its clock and progress reset. The flag is cleared with the
// report, so calling this again sends no second one until it is set anew.
void GameManager::StartGame() {
    GameOver = false;
    if (_needSendLevelStartEvent) {
        _needSendLevelStartEvent = false;
        StartLevelAnalytics(CurrentLevel);
    }
    RaiseState(GameState::Start);
}

// ---- level flow ----

void GameManager::LevelCompleted(bool failed, bool skipOrRevive) {
    // Done ahead of the check below, so the path effect is reset even when the call is then
    // ignored.
    if (auto* effector = engine::Engine::Current().FindObjectOfType<PathEffectView>()) effector->ResetEffect();
    // A level ends once: a second finish or fail trigger is ignored unless it carries a granted ad.
    if (GameOver && !skipOrRevive) return;
    // A call carrying a granted ad leaves GameOver and the interface as they are; the mechanic
    // chosen at the end decides what follows.
    if (!skipOrRevive) {
        GameOver = true;
        if (Gui) Gui->GameOver(failed);
    }
    // Must come before the failure branch zeroes the score, so that a lost run can set the record:
    // with a best of 40 and a score of 55, a failure stores 55 as best and then 0 as score.
    if (CurrentScore > BestScore) {
        BestScore = CurrentScore;
        StoreInt(BEST_SCORE_KEY, BestScore);
    }
    // A failure returns before the ad mechanics, whatever skipOrRevive says, and leaves
    // CurrentLevel alone so the same level can be retried.
    if (failed) {
        LevelFail();
        VibrationController::Instance().VibrateFailure();
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioClipsEnum::Lose);
        if (auto* shake = Dunmarrow::ShakeCameraController::Instance()) shake->FailureShake();
        CurrentScore = 0;
        StoreInt(SCORE_KEY, 0);
        return;
    }
    LevelDone();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioClipsEnum::Finish);
    if (!skipOrRevive) {
        // Reported before the level number rises: winning level 7 reports 7 and stores 8.
        SendEndLevel(CurrentLevel, CurrentScore, GetLevelTime(), 100, LevelResult::win);
        CurrentLevel = SaturatingAdd(CurrentLevel, 1);
        // The level number and the note of what the win still owes are one change.
        StoreTogether([&] {
            // Takes the level number already raised. The coins and keys themselves stay unbanked
            // in the collected counters.
            StorePendingBank(CurrentLevel);
            StoreInt(LEVEL_KEY, CurrentLevel);
            StoreInt(SCORE_KEY, CurrentScore);
        });
        return;
    }
    // Reached only with a granted ad and no failure, after Done was raised and the finish sound
    // requested. None changes nothing further.
    switch (ActiveConfig().LoseAdsMechanic) {
        case LoseAdsMechanicType::Revive: RevivePlayer(); break;
        case LoseAdsMechanicType::Skip: SkipLevel(); break;
        case LoseAdsMechanicType::None: break;
    }
}

// No win window note is stored on this path, so the coins, unmultiplied, and the keys are banked
// at once, in one transaction with the level number. A kill cannot leave the level skipped with
// its coins lost.
void GameManager::SkipLevel() {
    GameOver = true;
    CurrentLevel = SaturatingAdd(CurrentLevel, 1);
    StoreTogether([&] {
        SaveCollectedCoins(false);
        SaveCollectedKeys();
        StoreInt(LEVEL_KEY, CurrentLevel);
        StoreInt(SCORE_KEY, CurrentScore);
    });
}

// Only records the revive in the level's analytics record; neither the fighter nor GameOver is
// touched here.
void GameManager::RevivePlayer() {
    _currentLevelInfo.RevivesEnabled = true;
    _currentLevelInfo.LevelContinue += 1;
}

// Gives the new level's progression. With initialization set, retry and skipOrReviveAds are not
// looked at.
int GameManager::NextLevel(bool retry, bool initialization, bool skipOrReviveAds) {
    // Coins and keys still unbanked here are given up (a way out of the win window that does not bank
    // them): the win's note must go with them, or the next start would pay them after all.
    if (!initialization && (CurrentCoinsCollected != 0 || CurrentKeysCollected != 0)) ClearPendingBank();
    // Cleared only after the check above, which needs the old counts to know whether a win was
    // left unbanked.
    CurrentCoinsCollected = 0;
    CurrentKeysCollected = 0;
    int count = LevelsCount();
    // Turns the level number, counted from 1, into a list index that wraps round. With 5 levels,
    // level 7 gives 6 % 5 = 1. Adding count covers C++'s negative remainder: level 0 gives -1,
    // then 4. An empty list gives 0 and avoids a division by zero.
    int sameLevelIndex = count > 0 ? ((CurrentLevel - 1) % count + count) % count : 0;
    int progression = 0;
    if (initialization) {
        progression = InstantiateLevel(sameLevelIndex);
    } else {
        // A player who has just watched a rewarded ad is spared the interstitial.
        if (!skipOrReviveAds) QuorlinAdsManager::ShowInterstitial();
        int index;
        if (retry) {
            // Has to precede InstantiateLevel, which replaces the analytics record this report
            // carries.
            SendEndLevel(CurrentLevel, CurrentScore, GetLevelTime(), _levelProgress, LevelResult::lose);
            index = sameLevelIndex;
        } else {
            index = SelectNextLevel();
        }
        progression = InstantiateLevel(index);
        if (Gui) Gui->ResetProgressionData(progression);
    }
    // Redrawn on both paths, after the collected counts went back to zero.
    GuiUpdateCoins(false);
    GuiUpdateKeys();
    return progression;
}

// The order matters: listeners are dropped, the skin may be applied again, the current fighter is
// reset and only then bound to the state event. Code that adds its own run-time listeners for the
// new level must do so after this call, or they are removed.
void GameManager::ResetPlayer() {
    // Run-time listeners belong to the level just replaced (or to a fighter about to be reset);
    // template-bound listeners of the scene stay.
    OnGameStateChanged.RemoveAllListeners();
    // Comes before the fighter is used below, so the reset and the listener go to whichever one is
    // current afterwards.
    if (ActiveConfig().ResetPlayerInstance) {
        if (SkinsView* skins = SkinsView::Installed()) skins->ChangeSkin(CurrentSkin, false);
    }
    // A fresh fighter is reset as well: it stands where its template puts it, but only the reset hands it
    // the level's need of progression points, re-arms the joystick's start of play and its end trigger.
    if (CurrentPlayerController) CurrentPlayerController->ResetPlayer();
    // The lambda keeps a raw pointer to the fighter. RemoveAllListeners above drops it at the next
    // reset, which also keeps repeated resets from stacking handlers.
    if (CurrentPlayerController) {
        PlayerView* player = CurrentPlayerController.Get();
        OnGameStateChanged.AddListener(*player, [player](GameState state) { player->OnStartGameHandler(state); });
    }
    if (_forceDefaultCamOnStart) SetCamsActivations();
}

// The value is kept even without an interface, because a retry reports it as the progress reached.
void GameManager::UpdateLevelProgress(int progress) {
    _levelProgress = progress;
    if (Gui) Gui->UpdateProgress(progress);
}

// Whole seconds since the start report, cut rather than rounded: 12.9 gives 12.
int GameManager::GetLevelTime() const { return static_cast<int>(engine::Time::time() - _startLevelTime); }

// ---- analytics ----

void GameManager::StartLevelAnalytics(int level) {
    // The clock and progress restart here so that the end report covers this level alone.
    // LevelCount is filled in before the record is passed on.
    _startLevelTime = engine::Time::time();
    _levelProgress = 0;
    _currentLevelInfo.LevelCount = GamesPlayedHelper::IncrementGamesPlayedCount();
    if (Seams.StartLevelReport) Seams.StartLevelReport(level, _currentLevelInfo);
    else QuorlinAnalytics::StartLevel(level, _currentLevelInfo);
}

// An installed seam replaces the analytics service altogether. The score and progress come from
// the caller, but the level record is read at the call, so it must still be that of the level
// being ended.
void GameManager::SendEndLevel(int level, int score, int time, int progress, LevelResult result) {
    if (Seams.EndLevelReport) {
        Seams.EndLevelReport(LevelEndReport{level, score, time, progress, result, _currentLevelInfo, ""});
        return;
    }
    QuorlinAnalytics::EndLevel(level, score, time, progress, result, _currentLevelInfo, "");
}

// The score is not a parameter but is read now, so call this before CurrentScore is changed.
void GameManager::LevelPassedAnalytics(int level, int time) {
    SendEndLevel(level, CurrentScore, time, 100, LevelResult::win);
}

void GameManager::LevelLoosedAnalytics(int level, int time, int progress, LevelResult levelResult) {
    SendEndLevel(level, CurrentScore, time, progress, levelResult);
}

// ---- services ----

void GameManager::RateApp() {
    // An installed seam takes over completely and the interface's window stays shut.
    if (Seams.ShowRateApp) return Seams.ShowRateApp();
    if (Gui) Gui->ShowHideRateApp(true);
}

AdsProvider GameManager::GetCurrentAdsProvider() const { return ActiveConfig().CurrentAdsProvider; }

bool GameManager::AdsIsAvailable() const {
    return Seams.RewardedAdsIsAvailable ? Seams.RewardedAdsIsAvailable() : QuorlinAdsManager::RewardedAdsIsAvailable();
}

// ---- reward-window gates ----

bool GameManager::CanShowPrizeMachine() {
    // More than a question: a true answer also banks the collected keys, so ask only when the
    // window will really be shown.
    const CommonGameConfig& config = ActiveConfig();
    if (config.GameCurrency != CurrencyTypeEnum::CoinsAndKeys) return false;
    if (config.CurrentAdsProvider == AdsProvider::NoAds) return false;
    // Keys of the running level count as well: with a minimum of 3, 2 stored and 1 just collected
    // are enough.
    if (CurrentKeysCollected + KeysCount < ActivePrizeMachinePreset().MinimalKeysForShowWindow) return false;
    SaveCollectedKeys();
    return true;
}

void GameManager::PrizeMachineWasClosed() {
    // The counters are refreshed before the interface goes on with what follows a completed level.
    if (!Gui) return;
    Gui->UpdateKeys();
    Gui->ShowCoinsForced(false, false);
    Gui->ActionsAfterComplete();
}

bool GameManager::CanShowAdsChests() const {
    const CommonGameConfig& config = ActiveConfig();
    if (!config.AdsChestsMechanicEnabled || !AdsIsAvailable()) return false;
    // The interval must be ruled out here, as the modulo below cannot divide by zero. Level 0
    // would otherwise pass for every interval.
    if (CurrentLevel == 0 || config.ShowAdsChestsEveryLevels <= 0) return false;
    // After an ordinary win CurrentLevel is already raised: with an interval of 3, winning level 5
    // tests 6 and shows the chests.
    return CurrentLevel % config.ShowAdsChestsEveryLevels == 0;
}

// The chests come before the prize machine in the chain of reward windows, so closing them leads
// on to it or to the end.
void GameManager::AdsChestsWasClosed() {
    if (Gui) Gui->ShowPrizeMachineOrDone();
}

// Scene content binds by these strings, so renaming one breaks the content that uses it. The casts
// pick the int overload where a method name has several; the other overloads cannot be bound.
void GameManager::RegisterType() {
    engine::Register<GameManager>("GameManager")
        .Field("EnvironmentData", &GameManager::EnvironmentData)
        .Field("_debugLevel", &GameManager::_debugLevel)
        .Field("_isDebug", &GameManager::_isDebug)
        .Field("_isTracking", &GameManager::_isTracking)
        .Field("_forceDefaultCamOnStart", &GameManager::_forceDefaultCamOnStart)
        .Field("DailyRewardActive", &GameManager::DailyRewardActive)
        .Field("DailyRewards", &GameManager::DailyRewards)
        .Field("EliteSkinCost", &GameManager::EliteSkinCost)
        .Field("VirtualCameras", &GameManager::VirtualCameras)
        .Field("Brain", &GameManager::Brain)
        .Method("StartGame", &GameManager::StartGame)
        .Method("LevelCompleted", &GameManager::LevelCompleted)
        .Method("UpdateLevelProgress", &GameManager::UpdateLevelProgress)
        .Method("IncreaseScore", static_cast<void (GameManager::*)(int)>(&GameManager::IncreaseScore))
        .Method("IncreaseCoins", static_cast<void (GameManager::*)(int)>(&GameManager::IncreaseCoins))
        .Method("IncreaseCoinsAndSave", static_cast<void (GameManager::*)(int)>(&GameManager::IncreaseCoinsAndSave))
        .Method("IncreaseKeys", &GameManager::IncreaseKeys)
        .Method("SwitchColor", &GameManager::SwitchColor)
        .Method("GetFreeCoins", &GameManager::GetFreeCoins)
        .Method("RateApp", &GameManager::RateApp)
        .Method("SwitchVibration", &GameManager::SwitchVibration)
        .Method("SwitchMusic", &GameManager::SwitchMusic)
        .Method("SwitchSounds", &GameManager::SwitchSounds);
}

}  // namespace Quorlin::Casual::SDK
