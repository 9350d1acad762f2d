#pragma once
// The weighted draw the prize machine and the ads chests share: each reward still in the draw covers as
// many consecutive draw values as its weight, in table order from 0; one value drawn over the whole
// covered range picks the reward that covers it. A used reward is put out of the draw.
#include <algorithm>

namespace Quorlin::Casual::SDK::Mechanics::WeightedDraw {

constexpr int OUT_OF_DRAW_MIN = -1000000;
constexpr int OUT_OF_DRAW_MAX = -1000;
// The most draw values all prizes together may cover.
constexpr int MAX_DRAW = 1'000'000'000;

// How many draw values a weight covers after `last`, kept so the draw cannot overflow. A weight below 0
// or one that would carry the draw past int range covers no values (the content check refuses both).
inline int Cover(int weight, int last) { return std::clamp(weight, 0, std::max(0, MAX_DRAW - last - 1)); }

// Gives each reward its range of draw values (MinimalChance..MaximalChance) after the ones before it,
// calling `onUsed(index, reward)` for each reward already used instead; the last value covered, or -1.
template <class Rewards, class OnUsed>
int AssignRanges(Rewards& rewards, OnUsed onUsed) {
    int last = -1;
    int index = 0;
    for (auto& reward : rewards) {
        if (reward.AlreadyUsed) {
            onUsed(index++, reward);
            reward.MinimalChance = OUT_OF_DRAW_MIN;
            reward.MaximalChance = OUT_OF_DRAW_MAX;
            continue;
        }
        ++index;
        reward.MinimalChance = last + 1;
        reward.MaximalChance = reward.MinimalChance + Cover(reward.Weight, last) - 1;
        last = reward.MaximalChance;
    }
    return last;
}

}  // namespace Quorlin::Casual::SDK::Mechanics::WeightedDraw
