#pragma once
// The AppLovin adapter's reloader: a component on the persistent "AdsReloader" object whose delayed
// calls load an ad kind again after a failed load. The delayed calls are scheduled by name, so a
// scene change or a second failure never leaves a routine bound to a dead owner.
#include "engine/core/Component.h"

namespace Quorlin::AppSDK::Services::Ads {

class AppLovinMaxAdsReloader : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    void OnCreate() override;

    void TryReloadRewardedAds(float retryDelay);
    void TryReloadInterstitialAds(float retryDelay);
    void TryReloadRewardedAds_InternalCall();
    void TryReloadInterstitialAds_InternalCall();
};

}  // namespace Quorlin::AppSDK::Services::Ads
