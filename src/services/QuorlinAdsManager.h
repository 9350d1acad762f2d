#pragma once
// The ads facade. Unfinished: no provider adapter exists yet, so no ad is ever available or shown.
#include <functional>

#include "services/AdsPlacement.h"

namespace Quorlin::AppSDK::Services::Ads {

class QuorlinAdsManager {
public:
    QuorlinAdsManager() = delete;

    static void InitializeAds(int delayAfterAppLaunch, int delayAfterLastAds, int maxGamesBetweenInterstitialAds);
    static bool RewardedAdsIsAvailable();
    static void ShowInterstitial();
    // OnRewardedShown runs only once the player earned the reward; it may never run.
    static void ShowRewarded(std::function<void()> OnRewardedShown, AdsPlacement placement,
                             std::function<void()> onRewardedDismissed);
};

}  // namespace Quorlin::AppSDK::Services::Ads
