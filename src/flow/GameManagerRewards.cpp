// GameManager: the daily reward and the skin accumulation.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "flow/StoredValues.h"
#include "frame/GamePrefs.h"

namespace Quorlin::Casual::SDK {

namespace {
constexpr int64_t DAILY_REWARD_PERIOD_SEC = 24 * 60 * 60;  // 24 hours after the claim, not midnight
}

LocalDateTime GameManager::Now() const { return Seams.LocalNow ? Seams.LocalNow() : LocalDateTime::Now(); }

// The comparison includes equality: a reward claimed at 10:00 is due again at 10:00 the next day.
bool GameManager::IsDailyRewardAvailable() const {
    return LastDailyReward.AddSeconds(DAILY_REWARD_PERIOD_SEC) <= Now();
}

void GameManager::GetDailyReward(bool multiplied) {
    if (!IsDailyRewardAvailable()) return;
    int n = static_cast<int>(DailyRewards.size());
    if (n == 0) {
        engine::Log::Error("GetDailyReward refused: the daily reward list is empty");
        return;
    }
    int i = ((CurrentDay - 1) % n + n) % n;
    const DailyRewardEntity& e = DailyRewards[i];
    const LocalDateTime now = Now();
    // The reward, the day it counts and the time of the claim are one change: a kill between them
    // would otherwise leave a reward paid with the day still due, to be collected again.
    StoreTogether([&] {
        // A skin the player already owns (bought meanwhile) pays its coins instead of nothing.
        if (e.isSkin && CurrentDay <= i + 1 && !IsSkinUnlocked(e.Value)) {
            UnlockSkin(e.Value, false);
        } else {
            int amount = std::max(0, e.isSkin ? e.AlternativeValue : e.Value);
            if (multiplied) amount = SaturatingMultiply(amount, std::max(0, ActiveConfig().CoinsForAdsMultiplier));
            CoinsCount = SaturatingAdd(CoinsCount, amount);
            StoreCoins();
        }
        CurrentDay = SaturatingAdd(CurrentDay, 1);
        StoreInt(DAY_KEY, CurrentDay);
        LastDailyReward = now;
        StoreString(LAST_REWARD_KEY, LastDailyReward.ToText());
    });
    GuiUpdateCoins(false);
}

int GameManager::AccumulatePoints() {
    const CommonGameConfig& config = ActiveConfig();
    // Sorting the two limits lets the config name them in either order.
    int low = std::min(config.MinPercentForAccumulation, config.MaxPercentForAccumulation);
    int high = std::max(config.MinPercentForAccumulation, config.MaxPercentForAccumulation);
    int draw = engine::Random::Range(low, high + 1);
    // Progress stops at 100: 90 plus a draw of 25 gives 100, and the surplus is lost.
    CurrentAccumulationProgress = std::min(100, CurrentAccumulationProgress + draw);
    StoreInt(ACCUMULATION_KEY, CurrentAccumulationProgress);
    return CurrentAccumulationProgress;
}

void GameManager::UnlockAccumulatedSkin(int skinIndex) {
    // The skin, the slot it goes to and the emptied gauge are one change.
    StoreTogether([&] {
        UnlockSkin(skinIndex, true);
        if (ActiveConfig().UseSecondarySlotForAccumulatedSkins) {
            SecondarySkin = skinIndex;
            StoreInt(SECONDARY_SKIN_KEY, SecondarySkin);
        }
        ResetAccumulationProgress();
    });
}

void GameManager::ResetAccumulationProgress() {
    CurrentAccumulationProgress = 0;
    StoreInt(ACCUMULATION_KEY, 0);
}

}  // namespace Quorlin::Casual::SDK
