#pragma once
// The development ad route: with it on, every ad provider adapter answers ready and "plays" its ads as
// the placeholder screens. Closing a rewarded screen counts as the reward earned; closing an
// interstitial counts as it shown. The screens' started and watched events are raised through the
// facade, as an SDK's callbacks would. With the route off (the default) no adapter is ever ready.
#include <functional>
#include <string>

#include "services/AdsPlacement.h"

namespace Quorlin::AppSDK::Services::Ads {

class DevelopmentAds {
public:
    DevelopmentAds() = delete;

    static void SetEnabled(bool enabled) { _enabled = enabled; }
    static bool Enabled() { return _enabled; }

    // Each does nothing while the route is off or when the screen cannot be built.
    static void ShowRewarded(const std::string& provider, AdsPlacement placement, std::function<void()> onRewarded,
                             std::function<void()> onDismissed = {});
    static void ShowInterstitial(const std::string& provider, std::function<void()> onShown);
    static void ShowBanner();
    static void HideBanner();

private:
    static inline bool _enabled = false;
};

}  // namespace Quorlin::AppSDK::Services::Ads
