#pragma once
// The IronSource adapter's reloader: a component on the persistent "AdsReloader" object running the
// retry routines of failed banner and interstitial loads, and passing application pauses to the
// adapter once it is initialised.
#include "engine/core/Component.h"

namespace Quorlin::AppSDK::Services::Ads {

class IronSourceAdsReloader : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    void OnCreate() override;

    // Each waits its retry period (game time), then loads again unless that kind's plugin failed.
    void BannerRetry();
    void InterstitialRetry();
    // The application was paused (true) or resumed (false).
    void OnApplicationPause(bool paused);
};

}  // namespace Quorlin::AppSDK::Services::Ads
