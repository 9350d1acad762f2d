#pragma once
// The IronSource mediation adapter, as the ads facade uses it. The SDK is not part of this build: the
// adapter is ready, and shows, only on the development route (DevelopmentAds).
#include <functional>

namespace Quorlin::AppSDK::Services::Ads {

class IronSourceAdsManager {
public:
    IronSourceAdsManager() = delete;

    static bool RewardedReady();
    static bool InterstitialReady();
    // The callback runs once the player earned the reward.
    static void ShowRewarded(std::function<void()> callback);
    // The callback runs at most once, when the interstitial was shown.
    static void ShowInterstitial(std::function<void()> callback);
    // stop true hides the banner, false shows it.
    static void StopStartBanner(bool stop);
};

}  // namespace Quorlin::AppSDK::Services::Ads
