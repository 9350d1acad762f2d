#pragma once
// The MoPub mediation adapter, a scene singleton of the main scene, as the ads facade uses it. The SDK
// is not part of this build: the adapter is ready, and shows, only on the development route.
#include <functional>

#include "frame/GenericMBSingletone.h"

namespace Quorlin::AppSDK::Services::Ads {

class MopubAdsManager : public Core::GenericMBSingletone<MopubAdsManager> {
public:
    bool RewardedReady() const;
    bool InterstitialReady() const;
    // The callback runs once the player earned the reward.
    void ShowRewarded(std::function<void()> callback);
    // The callback runs at most once, when the interstitial was shown.
    void ShowInterstitial(std::function<void()> callback);
};

}  // namespace Quorlin::AppSDK::Services::Ads
