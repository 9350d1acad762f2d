#pragma once
// One entry of the ads chests' reward table: coins, or a skin the player does not own yet.
namespace Quorlin::Casual::SDK::Mechanics {

enum class RewardType : int { Coins = 0, Skin = 1 };

struct AdsChestReward {
    Mechanics::RewardType RewardType = Mechanics::RewardType::Coins;
    int CoinsCount = 0;  // coins for Coins; the skin id for Skin
    int Weight = 0;      // number of draw values the reward covers
    // Written at run time (never saved):
    int MinimalChance = 0;
    int MaximalChance = 0;  // inclusive
    bool AlreadyUsed = false;
    void MarkAsUsed() { AlreadyUsed = true; }
    void Default() { AlreadyUsed = false; }
};

}  // namespace Quorlin::Casual::SDK::Mechanics
