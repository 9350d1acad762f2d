#pragma once
// The one scene-bound manager of play: takes the cohort's presets, restores the stored progress, has
// levels instantiated and moves play through GameState, telling everyone through OnGameStateChanged.
// It also owns the player's stored progress and its economy (coins, keys, skins, daily reward,
// accumulation, switches); every change is written to the preferences store at once.
//
// Sources: GameManager.cpp (start-up and level flow), GameManagerLevels.cpp (level list and
// instantiation, camera), GameManagerProgress.cpp (loading, score, coins, keys, switches),
// GameManagerSkins.cpp (skins, colours, their text forms), GameManagerRewards.cpp (daily reward,
// accumulation), GameManagerBanking.cpp (a win's coins and keys until they are banked).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "flow/DailyRewardEntity.h"
#include "flow/GameManagerSeams.h"
#include "flow/SkinState.h"
#include "frame/AdsProvider.h"
#include "frame/CohortData.h"
#include "frame/GamePrefs.h"
#include "frame/GenericMBSingletone.h"
#include "frame/LocalDateTime.h"
#include "services/LevelInfo.h"
#include "services/LevelResult.h"

namespace engine {
class CameraBrainComponent;
class GameObject;
class Transform;
class VirtualCameraComponent;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class GuiView;
class LevelController;
class PlayerView;
class EnvironmentData;

class GameManager : public AppSDK::Core::GenericMBSingletone<GameManager> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    enum class GameState : int32_t { None = 0, Start = 1, Done = 2, Restart = 3, Fail = 4, Next = 5 };
    using GameStateEvent = engine::Event<GameState>;

    // Preferences keys.
    static inline const std::string LEVEL_KEY = AppSDK::Core::GamePrefs::LEVEL_KEY;
    static inline const std::string SCORE_KEY = "cscore";
    static inline const std::string BEST_SCORE_KEY = "bscore";
    static inline const std::string COINS_KEY = "coins";
    static inline const std::string KEYS_KEY = "keys";
    static inline const std::string CURRENT_SKIN_KEY = "cskin";
    static inline const std::string SECONDARY_SKIN_KEY = "secskin";
    static inline const std::string SKINS_KEY = "skins";
    static inline const std::string ACCUMULATION_KEY = "accprogress";
    static inline const std::string DAY_KEY = "cday";
    static inline const std::string LAST_REWARD_KEY = "lreward";
    static inline const std::string VIBRATION_KEY = "vibration";
    static inline const std::string SOUND_KEY = "sound";
    static inline const std::string MUSIC_KEY = "music";
    // What a win still owes the player until the win window banks it (GameManagerBanking.cpp).
    static inline const std::string PENDING_BANK_KEY = "pbank";
    static constexpr int DEFAULT_SKIN = 10;
    static constexpr int DEFAULT_SECONDARY_SKIN = 100;

    // ---- camera ----
    // The scene's virtual cameras; entry 0 is the default camera. Activation is their objects' flag.
    std::vector<engine::Ref<engine::VirtualCameraComponent>> VirtualCameras;
    engine::Ref<engine::CameraBrainComponent> Brain;  // the scene's brain; the operations here do not need it
    bool _isTracking = true;                          // the cameras follow the player
    bool _forceDefaultCamOnStart = true;              // each new level starts on camera 0
    int _currentCam = 0;                              // the camera ActivateCam last made live

    // ---- environment ----
    std::string _currentEnvTemplateName;
    engine::Ref<engine::GameObject> _currentEnv;
    engine::Ref<Casual::SDK::EnvironmentData> EnvironmentData;  // in force; editor-set default

    // ---- state ----
    GameState CurrentGameState = GameState::None;
    GameStateEvent OnGameStateChanged;

    bool GameOver = true;  // true whenever no level is being played
    bool VibrationMuted = false;
    bool SoundsMuted = false;
    bool MusicMuted = false;

    // ---- progress ----
    int CurrentLevel = 1;
    int CurrentScore = 0;
    int BestScore = 0;
    int CoinsCount = 0;
    int KeysCount = 0;
    int AdsKeysCount = 0;  // keys granted by a rewarded ad; never stored
    int CurrentSkin = DEFAULT_SKIN;
    int SecondarySkin = DEFAULT_SECONDARY_SKIN;
    int CurrentDay = 1;
    LocalDateTime LastDailyReward = LocalDateTime::Earliest();
    std::map<int, SkinState> SkinsStates;
    std::vector<int> UnlockedSkins{DEFAULT_SKIN};
    int CurrentCoinsCollected = 0;  // collected in the running level, not banked
    int CurrentKeysCollected = 0;

    // ---- references ----
    // The interface and the fighter as far as the flow drives them (flow/GuiView.h, flow/PlayerView.h);
    // the interface and the fighter reach their full classes through GuiController::Current() and
    // PlayerController::Current().
    engine::Ref<GuiView> Gui;
    // The interface root's object, or null without one: what the fighter and its attacks need of the
    // windows (they sit below ui and cannot include it).
    engine::GameObject* GuiObject() const;
    engine::Ref<engine::GameObject> CurrentLevelGO;
    engine::Ref<Casual::SDK::LevelController> CurrentLevelController;
    engine::Ref<Casual::SDK::PlayerView> CurrentPlayerController;

    int CurrentAccumulationProgress = 0;  // percent
    bool DailyRewardActive = false;
    std::vector<DailyRewardEntity> DailyRewards;
    int EliteSkinCost = 1800;

    // Development: with _isDebug, _debugLevel (a level resource path) replaces every level.
    std::string _debugLevel;
    bool _isDebug = false;

    // Where the manager reaches outside the flow; empty members use the real services.
    GameManagerSeams Seams;

    // ---- lifecycle ----
    // Installs what the folders below the flow read of the running game (RunningGame).
    void OnAwake() override;
    void OnStart() override;

    // ---- preset accessors (code defaults when the cohort lacks a preset) ----
    const CommonGameConfig& ActiveConfig() const;
    const SpecificConfigurationProfile& GameCurrentProfile() const;
    const LevelsPreset& ActiveLevelsPreset() const;
    const GraphicsSettingsConfig& ActiveGraphicsPreset() const;
    const Mechanics::PrizeMachinePreset& ActivePrizeMachinePreset() const;

    // ---- state transitions: raise, then store ----
    void LevelRestart();
    void LevelDone();
    void LevelNext();
    void LevelFail();
    void StartGame();

    // ---- flow ----
    void InitializeGameProfile(const std::function<void()>& callback);
    // Takes the chosen cohort's presets again after the settings or presets were read again (hot reload):
    // what reads them live sees the new values at once; the prize machine and the vibrations are set up
    // again. The level is not rebuilt here.
    void TakeReloadedCohort();
    void LevelCompleted(bool failed, bool skipOrRevive);
    int NextLevel(bool retry, bool initialization, bool skipOrReviveAds);
    void SkipLevel();
    void RevivePlayer();
    void ResetPlayer();
    void UpdateLevelProgress(int progress);
    int GetLevelProgress() const { return _levelProgress; }
    int GetLevelTime() const;
    int ScoreForLevel() const { return CurrentScore; }
    void StartLevelAnalytics(int level);
    void LevelPassedAnalytics(int level, int time);
    void LevelLoosedAnalytics(int level, int time, int progress, AppSDK::Services::LevelResult levelResult);
    void RateApp();
    AppSDK::Services::Ads::AdsProvider GetCurrentAdsProvider() const;
    bool AdsIsAvailable() const;
    bool CanShowPrizeMachine();
    void PrizeMachineWasClosed();
    bool CanShowAdsChests() const;
    void AdsChestsWasClosed();
    // The analytics record of the current level (replaced at each level instantiation).
    const AppSDK::Services::LevelInfo& CurrentLevelInfo() const { return _currentLevelInfo; }

    // ---- levels ----
    int LevelsCount() const;
    int GetLevelCount() const { return LevelsCount(); }
    int SelectNextLevel();
    int InstantiateLevel(int LevelIndex);
    engine::GameObject* InstantiateLevel_Internal(int index);
    engine::GameObject* InstantiateLevelTemplate(int LevelIndex) { return InstantiateLevel_Internal(LevelIndex); }
    std::string GetLevelTemplateName(int index) const;
    int GetLoopNumber() const;
    Casual::SDK::EnvironmentData* InitializeEnvironment(const std::string& environmentTemplate);

    // ---- camera ----
    void AddPlayerTransformToCam();
    void SetCamsActivations();
    void ActivateCam(int index);

    // ---- loading ----
    void InitializeGameSettings();
    void InitializePlayerSettings();
    // When the store could only be read, tells the player (the error window) that nothing will be saved.
    // Tells the log (logOnly) or the player (the error window, reworded) when the saved game cannot be
    // written, lives in memory only, or replaced an unreadable file.
    void NoticeUnsavedProgress(bool logOnly);
    engine::Routine NoticeStoreWhenFree();

    // ---- score ----
    void IncreaseScore(bool SpecialAction);
    void IncreaseScore(int income);

    // ---- coins ----
    void IncreaseCoins(bool BigCoin);
    void IncreaseCoins(int amount);
    void IncreaseCoinsDelayed(int coinsAmount, const engine::Vec3& position);
    void IncreaseCoinsAndSave(int coinsAmount);
    void IncreaseCoinsAndSave(int coinsAmount, engine::Transform& effectTransform);
    void IncreaseCoinsAndSaveDelayed(int coinsAmount, engine::Transform& effectTransform);
    engine::Routine IncreaseCoinsAnimatedRoutine(int coinsAmount, float delayBefore, float delayStep,
                                                 bool currentCoins);
    void GetFreeCoins();
    int GetMultipliedCurrentCoinsCount() const;
    void SaveCollectedCoins(bool multiplied);
    // Leaving the win window: the level's coins (multiplied or not) and keys are banked as one change.
    void BankWin(bool multiplied);

    // ---- keys ----
    void IncreaseKeys();
    void SaveCollectedKeys();
    void DecreaseKeys();
    void ShowKeysRewarded();
    void OnKeysRewardedSuccess();
    void DecreaseAdsKeys();
    void ShowAdsChestsRewarded();
    void OnAdsChestsRewardedSuccess();

    // ---- skins ----
    bool IsSkinUnlocked(int skinIndex) const;
    int GetCountUnlockedCommonSkins() const;
    std::vector<int> GetLockedCommonSkins() const;
    int GetCurrentSkinCost(bool elite) const;
    bool BuySkin(bool elite);
    void UnlockSkin(int skinIndex, bool needApply);
    void SwitchCurrentSkin(int newSkinIndex, PlayerView* newController);
    // false when the write failed (logged by the store).
    bool SaveSkinsList();

    // ---- a skin bought with coins ----
    // Takes the price and grants skinIndex in one store transaction, so a kill between the two loses
    // neither: false (and nothing changed) when coins are short (the buy button is refreshed as
    // BuySkin does), the skin is owned already, or the store refused the write. The unlock effect and
    // the analytics report are left to AnnounceSkinUnlock, which the window plays when it reveals it.
    bool BuySkin(bool elite, int skinIndex);
    void AnnounceSkinUnlock(int skinIndex);

    // ---- skin colours ----
    bool IsColorUnlocked(int skinIndex, int colorNumber) const;
    void SwitchColor(int skinIndex, int newColorIndex);
    void UnlockColor(int skinIndex, int color);
    SkinState GetSkinState(int skinIndex) const;
    bool SaveSkinsDictionary();

    // ---- skins text forms ----
    static std::string SkinsListToString(const std::vector<int>& skins);
    static std::string SkinStateToString(const SkinState& state, int skinIndex);
    // False (nothing set) when the item is not "id[-colour[-f1[-f2[-f3]]]]" in integers.
    static bool StringToSkinState(const std::string& item, SkinState& state, int& skinIndex);
    // Owned ids from either form; unreadable items are logged and skipped, duplicates kept once;
    // when nothing readable remains the first-launch list [10] is used.
    static std::vector<int> StringToSkinsList(const std::string& text);
    static std::map<int, SkinState> StringToSkinsDictionary(const std::string& text);

    // ---- daily reward ----
    bool IsDailyRewardAvailable() const;
    void GetDailyReward(bool multiplied);
    int GetTotalDailyRewards() const { return static_cast<int>(DailyRewards.size()); }
    // The local clock the daily reward runs on (the --now clock, or a test's).
    LocalDateTime LocalNow() const { return Now(); }

    // ---- accumulation ----
    int AccumulatePoints();
    void UnlockAccumulatedSkin(int skinIndex);
    void ResetAccumulationProgress();

    // ---- switches ----
    void SwitchVibration();
    void SwitchMusic();
    void SwitchSounds();

    // Runs `writes` (the game's own store calls) as one store transaction: a kill leaves either all of
    // them or none. Every change that grants something for one reason (a prize and the key it cost, a
    // daily reward and the day it counts) goes through here. False when the store refused it.
    bool StoreTogether(const std::function<void()>& writes);

private:
    void RaiseState(GameState state);
    void SendEndLevel(int level, int score, int time, int progress, AppSDK::Services::LevelResult result);
    LocalDateTime Now() const;
    void StoreInt(const std::string& key, int value);
    void StoreString(const std::string& key, const std::string& value);
    void StoreCoins();
    void GuiUpdateCoins(bool updateCustomizeBuyButton);
    void GuiUpdateKeys();
    void StorePendingBank(int levelAfterWin);
    void ClearPendingBank();
    void RecoverPendingBank();

    float _startLevelTime = 0.0f;  // engine time (s) of the level's start report
    int _levelProgress = 0;        // last progress percent reported by gameplay
    AppSDK::Services::LevelInfo _currentLevelInfo;
    bool _needSendLevelStartEvent = false;
    std::optional<AppSDK::CohortData> _activeCohort;
    // Coins already stored but still being counted up on screen (IncreaseCoinsAndSaveDelayed); every
    // store of "coins" includes them so that a purchase during the count-up cannot lose them.
    int _coinsPendingCountUp = 0;
    // Set by a store helper whose write failed, so that StoreTogether gives the whole change up.
    bool _storeFailed = false;
};

}  // namespace Quorlin::Casual::SDK
