#pragma once
// The AppLovin MAX mediation adapter, as the ads facade uses it. The SDK is not part of this build:
// the adapter is ready, and shows, only on the development route (DevelopmentAds).
#include <functional>

#include "services/AdsPlacement.h"

namespace Quorlin::AppSDK::Services::Ads {

class AppLovinMaxManager {
public:
    AppLovinMaxManager() = delete;

    static bool IsRewardedVideoAvailable();
    static bool IsInterstitialAvailable();
    // onRewardedShown runs once the player earned the reward; onRewardedDismissed when the ad closes.
    static void ShowRewarded(std::function<void()> onRewardedShown, AdsPlacement placement,
                             std::function<void()> onRewardedDismissed);
    // The callback runs at most once, when the interstitial was shown (or failed to display).
    static void ShowInterstitial(std::function<void()> callback);
    static void ShowBanner();
    static void HideBanner();
};

}  // namespace Quorlin::AppSDK::Services::Ads
