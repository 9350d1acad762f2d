#pragma once
// Reward kinds by name for templates, seen by every registration with such a field.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Fields.h"
#include "skins/AdsChestReward.h"

namespace engine {
template <>
struct EnumNames<Quorlin::Casual::SDK::Mechanics::RewardType> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::Mechanics::RewardType>>& Values() {
        using R = Quorlin::Casual::SDK::Mechanics::RewardType;
        static const std::vector<std::pair<std::string, R>> v = {{"Coins", R::Coins}, {"Skin", R::Skin}};
        return v;
    }
};
}  // namespace engine
