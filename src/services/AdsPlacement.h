#pragma once
// Where an ad is requested; the names are the text forms sent in ad events.

namespace Quorlin::AppSDK::Services::Ads {

enum class AdsPlacement : int {
    none = 0,
    after_level = 1,
    skip_or_revive = 2,
    coins = 3,
    mult_finish_reward = 4,
    color = 5,
    keys = 6,
    ads_chests = 7,
    skin = 8,
    banner = 9,
};

}  // namespace Quorlin::AppSDK::Services::Ads
