#pragma once
// A cohort's prize-machine tuning (configuration asset).
#include <vector>

namespace Quorlin::Casual::SDK::Mechanics {

struct PrizeMachineReward {
    int CoinsCount = 0;  // coins the prize gives
    int Weight = 0;      // number of draw values the prize covers
    // Written at run time on the preset's entries (never saved):
    int MinimalChance = 0;
    int MaximalChance = 0;  // inclusive
    bool AlreadyUsed = false;
    void MarkAsUsed() { AlreadyUsed = true; }
    void Default() { AlreadyUsed = false; }
};

struct PrizeMachinePreset {
    int MaxKeysCount = 3;  // most keys held, and the keys one ad grants
    int MinimalKeysForShowWindow = 3;
    int RewardedAdsCount = 2;  // ad refills per visit
    int WeightForSkin = 10;
    std::vector<PrizeMachineReward> GoldRewards;
};

}  // namespace Quorlin::Casual::SDK::Mechanics
