// GameManager: loading the stored progress, score, coins, keys and the three switches.
#include <algorithm>
#include <filesystem>

#include "engine/anim/scene/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiText.h"
#include "feedback/AudioManager.h"
#include "feedback/ParticleController.h"
#include "feedback/VibrationController.h"
#include "flow/AdsChestsView.h"
#include "flow/GameManager.h"
#include "flow/GuiView.h"
#include "flow/PrizeMachineView.h"
#include "flow/RewardOnce.h"
#include "flow/StoredValues.h"
#include "frame/GamePrefs.h"
#include "frame/LocalizationKeys.h"
#include "frame/LocalizationUIEntity.h"
#include "frame/QuorlinLocalization.h"
#include "services/QuorlinAdsManager.h"
#include "services/QuorlinAnalytics.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Core::GamePrefs;
using AppSDK::Services::QuorlinAnalytics;
using AppSDK::Services::Ads::AdsPlacement;
using AppSDK::Services::Ads::AdsType;
using AppSDK::Services::Ads::QuorlinAdsManager;

// ---- store helpers ----

void GameManager::StoreInt(const std::string& key, int value) {
    // A failed write is not returned but remembered in _storeFailed, which StoreTogether reads
    // once the whole group of writes has run.
    if (!GamePrefs::Store().SetInt(key, value)) _storeFailed = true;
}

void GameManager::StoreString(const std::string& key, const std::string& value) {
    if (!GamePrefs::Store().SetString(key, value)) _storeFailed = true;
}

// Runs the writes as one store change. The flag is cleared first, so only a failure inside this
// group makes the lambda return false and give the change up; an earlier failure is put back
// afterwards. Only the store is covered: fields that the writes callback changed in memory keep
// their new values.
bool GameManager::StoreTogether(const std::function<void()>& writes) {
    const bool failedBefore = _storeFailed;
    _storeFailed = false;
    bool stored = GamePrefs::Store().WriteTogether([&] {
        writes();
        return !_storeFailed;
    });
    // A nested call fails its outer one too: the outer transaction is the one given up.
    _storeFailed = failedBefore || !stored;
    return stored;
}

// Coins still counting up are included in the stored total: with 100 in CoinsCount and 20 pending,
// 120 is written. Every caller therefore stores the full amount, whatever point a running count-up
// has reached.
void GameManager::StoreCoins() { StoreInt(COINS_KEY, SaturatingAdd(CoinsCount, _coinsPendingCountUp)); }

void GameManager::GuiUpdateCoins(bool updateCustomizeBuyButton) {
    if (Gui) Gui->UpdateCoins(updateCustomizeBuyButton);
}

void GameManager::GuiUpdateKeys() {
    if (Gui) Gui->UpdateKeys();
}

// ---- loading ----

void GameManager::NoticeUnsavedProgress(bool logOnly) {
    engine::PrefsStore& store = GamePrefs::Store();
    std::string titleKey, bodyKey, aside;
    // The first matching case wins, so at most one notice is given. With logOnly set the case is
    // only logged; without it nothing is logged and the error window is used instead.
    if (store.ReadOnly()) {
        if (logOnly)
            engine::Log::Warning(
                "Preferences: the saved game can only be read; progress of this run will not be saved");
        titleKey = LocalizationKeys::STORE_UNSAVED_TITLE;
        bodyKey = LocalizationKeys::STORE_READ_ONLY_BODY;
    } else if (GamePrefs::MemoryFallback()) {
        if (logOnly)
            engine::Log::Warning("Preferences: no saved game could be made; progress of this run will not be saved");
        titleKey = LocalizationKeys::STORE_UNSAVED_TITLE;
        bodyKey = LocalizationKeys::STORE_MEMORY_BODY;
    } else if (!store.SetAsidePath().empty()) {
        // The window gets the bare file name, while the log line below gives the whole path.
        aside = std::filesystem::path(store.SetAsidePath()).filename().string();
        if (logOnly)
            engine::Log::Warning("Preferences: the unreadable saved game was kept as " + store.SetAsidePath() +
                                 "; a fresh one was started");
        titleKey = LocalizationKeys::STORE_RESET_TITLE;
        bodyKey = LocalizationKeys::STORE_RESET_BODY_FORMAT;
    } else {
        // The store is in order, so there is nothing to tell.
        return;
    }
    engine::Transform* errorWindow = Gui ? Gui->ErrorWindow() : nullptr;
    if (logOnly || !errorWindow) return;
    // The error window's own words are about the connection. Its labels are pointed at the notice's
    // keys (not just overwritten), so a later pass of the localization writes the notice again.
    engine::Transform& window = *errorWindow;
    auto say = [&](const char* path, const std::string& key) {
        engine::Transform* t = window.Find(path);
        if (!t) return;
        // A key without a translation is shown as the key itself, so the label never keeps its
        // connection text.
        std::string text = QuorlinLocalization::GetLocalizationText(key).value_or(key);
        if (auto* entity = t->gameObject().GetComponent<LocalizationUIEntity>()) {
            entity->LocalizationKey = key;
            entity->ApplyLocalization();
        }
        // Only the set-aside case fills aside. The three characters of "{0}" are replaced by the
        // file name, and a text without that mark stays as it is.
        if (!aside.empty()) {
            if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, aside);
            // The file name fills the format, which a later pass would put back: it is this run's text.
            if (auto* entity = t->gameObject().GetComponent<LocalizationUIEntity>()) entity->LocalizationKey.clear();
        }
        // This must come after ApplyLocalization, so that the text with the file name filled in is
        // the one left on the label.
        if (auto* label = t->gameObject().GetComponent<engine::UiText>()) label->SetText(text);
    };
    say("Panel/Title", titleKey);
    say("Panel/Body", bodyKey);
    Gui->ShowHideError(true);
}

void GameManager::InitializeGameSettings() {
    // A switch is muted only when its key holds exactly 1.
    VibrationMuted = StoredValues::ReadInt(VIBRATION_KEY, 0) == 1;
    SoundsMuted = StoredValues::ReadInt(SOUND_KEY, 0) == 1;
    MusicMuted = StoredValues::ReadInt(MUSIC_KEY, 0) == 1;
}

// Loads the stored progress into the fields. The order matters in one place: level, coins and keys
// must be read before RecoverPendingBank, which compares them with the note of the last win.
void GameManager::InitializePlayerSettings() {
    // Counts out of their range (a negative coin count, a level at the top of int) are damaged values:
    // playing on with them would wrap or show nonsense, so their defaults are used.
    CurrentLevel = StoredValues::ReadCount(LEVEL_KEY, 1, 1);
    CurrentScore = StoredValues::ReadCount(SCORE_KEY, 0);
    BestScore = StoredValues::ReadCount(BEST_SCORE_KEY, 0);
    CoinsCount = StoredValues::ReadCount(COINS_KEY, 0);
    KeysCount = StoredValues::ReadCount(KEYS_KEY, 0);
    CurrentSkin = StoredValues::ReadInt(CURRENT_SKIN_KEY, DEFAULT_SKIN);
    SecondarySkin = StoredValues::ReadInt(SECONDARY_SKIN_KEY, DEFAULT_SECONDARY_SKIN);

    // hasSkins tells a missing key from a stored text: without the key the player owns just the
    // default skin. The same text also feeds SkinsStates, but only if it contains a '-'; otherwise
    // the states stay empty.
    bool hasSkins = false;
    std::string skinsText = StoredValues::ReadString(SKINS_KEY, "", &hasSkins);
    UnlockedSkins = hasSkins ? StringToSkinsList(skinsText) : std::vector<int>{DEFAULT_SKIN};
    SkinsStates.clear();
    if (hasSkins && skinsText.find('-') != std::string::npos) SkinsStates = StringToSkinsDictionary(skinsText);

    // Example: with level 5 stored, the note "5 100 20 1 1" raises 100 coins to 120 and 1 key to
    // 2, if the key limit allows it. If the store already holds 120 coins, they no longer match
    // the 100 in the note and are not paid again.
    RecoverPendingBank();

    CurrentAccumulationProgress = StoredValues::ReadCount(ACCUMULATION_KEY, 0, 0, 100);
    CurrentDay = StoredValues::ReadCount(DAY_KEY, 1, 1);

    // "lreward" is written as "YYYY-MM-DD HH:MM:SS" (LocalDateTime). A text that does not read back is
    // treated as the earliest representable date-time: the reward is due, and the game starts.
    bool hasReward = false;
    std::string rewardText = StoredValues::ReadString(LAST_REWARD_KEY, "", &hasReward);
    // This value also stands when no reward date was ever stored, as on a first start.
    LastDailyReward = LocalDateTime::Earliest();
    if (hasReward) {
        if (auto parsed = LocalDateTime::Parse(rewardText)) {
            LastDailyReward = *parsed;
        } else {
            engine::Log::Error("Preferences: stored \"lreward\" \"" + rewardText +
                               "\" is not a date-time (YYYY-MM-DD HH:MM:SS); the daily reward counts as due");
        }
    }
}

// ---- score ----

void GameManager::IncreaseScore(bool SpecialAction) {
    const CommonGameConfig& config = ActiveConfig();
    IncreaseScore(SpecialAction ? config.ScorePerSpecialAction : config.ScorePerAction);
}

// Income after the game is over is dropped. The total stops at its limit, and the view is handed
// the income rather than the new total.
void GameManager::IncreaseScore(int income) {
    if (GameOver) return;
    CurrentScore = SaturatingAdd(CurrentScore, income);
    if (Gui) Gui->UpdateScore(income);
}

// ---- coins ----

void GameManager::IncreaseCoins(bool BigCoin) {
    const CommonGameConfig& config = ActiveConfig();
    // The argument's type picks the overload: the configured amount goes to the int version below,
    // while a bool would come back to this one.
    IncreaseCoins(BigCoin ? config.CoinsForBigCoin : config.CoinsForSmallCoin);
}

// Adds to the level's own count only and stores nothing. The coins reach CoinsCount when
// SaveCollectedCoins runs.
void GameManager::IncreaseCoins(int amount) {
    if (GameOver) return;
    if (amount < 0) {
        engine::Log::Error("IncreaseCoins refused: negative amount " + std::to_string(amount));
        return;
    }
    CurrentCoinsCollected = SaturatingAdd(CurrentCoinsCollected, amount);
    GuiUpdateCoins(false);
    VibrationController::Instance().VibrateCollect();
    if (ParticleController* particles = ParticleController::Instance()) particles->PlayCoinsCollectedOnPlayer();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioClipsEnum::CoinCollected);
}

// Counts coins into the level's collection one at a time, unsaved, in step with the view's effect.
// Without a view both delays are zero, but the coins are still added.
void GameManager::IncreaseCoinsDelayed(int coinsAmount, const engine::Vec3& position) {
    if (coinsAmount <= 0) return;
    float before = 0.0f, summary = 0.0f;
    if (Gui) {
        Gui->PlayCoinsEffect(position);
        before = Gui->DelayBeforeIncreaseCoins();
        summary = Gui->SummaryDelayForIncreaseCoins();
    }
    // The whole duration is shared among the coins: 1.5 seconds for 30 coins gives a step of 0.05.
    // The check for a positive amount above keeps this division valid.
    StartRoutine(IncreaseCoinsAnimatedRoutine(coinsAmount, before, summary / coinsAmount, true));
}

void GameManager::IncreaseCoinsAndSave(int coinsAmount) {
    if (coinsAmount < 0) {
        engine::Log::Error("IncreaseCoinsAndSave refused: negative amount " + std::to_string(coinsAmount));
        return;
    }
    CoinsCount = SaturatingAdd(CoinsCount, coinsAmount);
    GuiUpdateCoins(false);
    StoreCoins();
}

void GameManager::IncreaseCoinsAndSave(int coinsAmount, engine::Transform& effectTransform) {
    if (coinsAmount < 0) {
        engine::Log::Error("IncreaseCoinsAndSave refused: negative amount " + std::to_string(coinsAmount));
        return;
    }
    CoinsCount = SaturatingAdd(CoinsCount, coinsAmount);
    GuiUpdateCoins(false);
    // Only the effect takes time here; the count has already risen by the full amount.
    // IncreaseCoinsAndSaveDelayed is the variant that counts up.
    if (Gui) Gui->PlayCoinsEffect(effectTransform.Position());
    StoreCoins();
}

void GameManager::IncreaseCoinsAndSaveDelayed(int coinsAmount, engine::Transform& effectTransform) {
    if (coinsAmount <= 0) return;
    // Stored in full at once: closing the game during the count-up loses nothing.
    // Never past what the counter can hold, so that the total stored below cannot wrap.
    coinsAmount = SaturatingAdd(CoinsCount + _coinsPendingCountUp, coinsAmount) - (CoinsCount + _coinsPendingCountUp);
    // The amount was just cut to the room left: with room for 3 more coins, a request for 10
    // becomes 3. At the limit it becomes 0, and the division further down must not be reached.
    if (coinsAmount <= 0) return;
    // The amount has to be pending before StoreCoins runs, because the stored total is CoinsCount
    // plus the pending coins. CoinsCount itself rises only as the routine moves them over.
    _coinsPendingCountUp += coinsAmount;
    StoreCoins();
    float before = 0.0f, summary = 0.0f;
    if (Gui) {
        Gui->PlayCoinsEffect(effectTransform.Position());
        before = Gui->DelayBeforeIncreaseCoins();
        summary = Gui->SummaryDelayForIncreaseCoins();
    }
    StartRoutine(IncreaseCoinsAnimatedRoutine(coinsAmount, before, summary / coinsAmount, false));
}

// Adds one coin per step, to the level's collection or from the pending coins to CoinsCount. The
// second case leaves their sum unchanged, so the total already stored stays right and no step
// needs to write. Once nothing is pending, the remaining steps add nothing.
engine::Routine GameManager::IncreaseCoinsAnimatedRoutine(int coinsAmount, float delayBefore, float delayStep,
                                                          bool currentCoins) {
    co_await engine::Wait{delayBefore};
    for (int i = 0; i < coinsAmount; ++i) {
        if (currentCoins) {
            CurrentCoinsCollected += 1;
        } else if (_coinsPendingCountUp > 0) {
            _coinsPendingCountUp -= 1;
            CoinsCount += 1;
        }
        GuiUpdateCoins(false);
        co_await engine::Wait{delayStep};
    }
    GuiUpdateCoins(false);
}

// A negative configured amount becomes 0 here, so it never reaches the refusal in
// IncreaseCoinsAndSave.
void GameManager::GetFreeCoins() { IncreaseCoinsAndSave(std::max(0, ActiveConfig().CoinsFromAds)); }

int GameManager::GetMultipliedCurrentCoinsCount() const {
    return SaturatingMultiply(CurrentCoinsCollected, std::max(0, ActiveConfig().CoinsForAdsMultiplier));
}

// The multiplied amount replaces the collected one instead of being added to it: 30 coins with a
// multiplier of 3 bank 90, not 120.
void GameManager::SaveCollectedCoins(bool multiplied) {
    CoinsCount = SaturatingAdd(CoinsCount, multiplied ? GetMultipliedCurrentCoinsCount() : CurrentCoinsCollected);
    // Cleared only after the sum above, which reads it. A second call then banks nothing more.
    CurrentCoinsCollected = 0;
    GuiUpdateCoins(false);
    StoreCoins();
}

// Coins go first because SaveCollectedKeys also removes the note. If the change is given up, the
// store keeps the old totals together with the note, and the next start can bank from it, though
// without the multiplier.
void GameManager::BankWin(bool multiplied) {
    // Coins, keys and the settled note are one change: a kill in between neither loses nor repeats them.
    StoreTogether([&] {
        SaveCollectedCoins(multiplied);
        SaveCollectedKeys();
    });
}

// ---- keys ----

void GameManager::IncreaseKeys() {
    if (GameOver) return;
    // The level's own count stops at the limit, yet the feedback below still plays for a key
    // beyond it.
    if (CurrentKeysCollected < ActivePrizeMachinePreset().MaxKeysCount) CurrentKeysCollected += 1;
    GuiUpdateKeys();
    VibrationController::Instance().VibrateCollect();
    if (ParticleController* particles = ParticleController::Instance()) particles->PlayKeysCollectedOnPlayer();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioClipsEnum::KeyCollected);
}

void GameManager::SaveCollectedKeys() {
    // The limit applies to the total as well: with a limit of 3, 2 keys held and 2 collected make
    // 3, and the surplus is dropped.
    KeysCount = std::min(SaturatingAdd(KeysCount, CurrentKeysCollected), ActivePrizeMachinePreset().MaxKeysCount);
    CurrentKeysCollected = 0;
    GuiUpdateKeys();
    StoreInt(KEYS_KEY, KeysCount);
    // Keys are banked after coins on every way out of a win, so the win's note is settled here.
    ClearPendingBank();
}

// Going below zero is logged and set back to 0, and the result is stored in either case.
void GameManager::DecreaseKeys() {
    KeysCount -= 1;
    if (KeysCount < 0) {
        engine::Log::Error("Keys decreasing failed: result value is less than zero");
        KeysCount = 0;
    }
    GuiUpdateKeys();
    StoreInt(KEYS_KEY, KeysCount);
}

void GameManager::ShowKeysRewarded() {
    // The ad may finish after this object is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<GameManager> self(this);
    auto onRewarded = RewardOnce([self] {
        if (self) self->OnKeysRewardedSuccess();
    });
    if (Seams.ShowRewarded) Seams.ShowRewarded(onRewarded, AdsPlacement::keys);
    else QuorlinAdsManager::ShowRewarded(onRewarded, AdsPlacement::keys, nullptr);
}

void GameManager::OnKeysRewardedSuccess() {
    CurrentKeysCollected = 0;
    // Keys from an ad have their own counter, apart from KeysCount, and are not stored here. It is
    // filled before the prize view is told of the reward.
    AdsKeysCount = ActivePrizeMachinePreset().MaxKeysCount;
    if (auto* prize = PrizeMachineView::Installed()) prize->OnRewardedSuccess();
    QuorlinAnalytics::AdShow(AdsType::rewarded, AdsPlacement::keys, "undefined");
}

// Works like DecreaseKeys, but neither stores the count nor refreshes the view.
void GameManager::DecreaseAdsKeys() {
    AdsKeysCount -= 1;
    if (AdsKeysCount < 0) {
        engine::Log::Error("AdsKeys decreasing failed: result value is less than zero");
        AdsKeysCount = 0;
    }
}

void GameManager::ShowAdsChestsRewarded() {
    engine::Ref<GameManager> self(this);
    auto onRewarded = RewardOnce([self] {
        if (self) self->OnAdsChestsRewardedSuccess();
    });
    if (Seams.ShowRewarded) Seams.ShowRewarded(onRewarded, AdsPlacement::ads_chests);
    else QuorlinAdsManager::ShowRewarded(onRewarded, AdsPlacement::ads_chests, nullptr);
}

// Changes no count itself: the chests view, if there is one, handles the reward, and the ad is
// reported either way.
void GameManager::OnAdsChestsRewardedSuccess() {
    if (auto* chests = AdsChestsView::Installed()) chests->OnRewardedSuccess();
    QuorlinAnalytics::AdShow(AdsType::rewarded, AdsPlacement::ads_chests, "undefined");
}

// ---- switches ----

void GameManager::SwitchVibration() {
    VibrationMuted = !VibrationMuted;
    // Muted is written as 1, the only value InitializeGameSettings reads back as muted.
    StoreInt(VIBRATION_KEY, VibrationMuted ? 1 : 0);
}

// The choice is flipped and stored even when there is no audio manager to apply it.
void GameManager::SwitchMusic() {
    MusicMuted = !MusicMuted;
    if (AudioManager* audio = AudioManager::Instance()) audio->MuteMusic();
    StoreInt(MUSIC_KEY, MusicMuted ? 1 : 0);
}

void GameManager::SwitchSounds() {
    SoundsMuted = !SoundsMuted;
    if (AudioManager* audio = AudioManager::Instance()) audio->MuteSounds();
    StoreInt(SOUND_KEY, SoundsMuted ? 1 : 0);
}

}  // namespace Quorlin::Casual::SDK
