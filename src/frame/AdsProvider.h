#pragma once
// The ad provider a cohort is configured with; 0 means no ads at all.

namespace Quorlin::AppSDK::Services::Ads {

enum class AdsProvider : int { NoAds = 0, IronSource = 1, MoPub = 2, Halvane = 3, ApplovinMax = 4 };

}  // namespace Quorlin::AppSDK::Services::Ads
