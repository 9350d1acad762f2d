/*
 * Tells ad events which of three ad formats they concern.
 */
#pragma once

namespace Quorlin::AppSDK::Services::Ads {

enum class AdsType : int { rewarded = 0, interstitial = 1, banner = 2 };

}  // namespace Quorlin::AppSDK::Services::Ads
