#pragma once
// The development ad route (--dev-ads): a stand-in SDK for every provider adapter. With it on, the
// adapters answer ready and their ads "play" as the development ad screens: putting a screen up reports
// the ad displayed, closing it reports the reward earned (rewarded ads) and then the ad closed, through
// the hooks the adapter passes, which are the adapter's own SDK callbacks. With the route off (the
// default) no adapter is ever ready and nothing plays.
#include <functional>
#include <string>

namespace Quorlin::AppSDK::Services::Ads {

struct DevelopmentAdHooks {
    std::function<void()> Displayed;     // the screen went up
    std::function<void()> RewardEarned;  // a rewarded screen was closed (watched to the end)
    std::function<void()> Closed;        // the screen was closed
};

class DevelopmentAds {
public:
    DevelopmentAds() = delete;

    static void SetEnabled(bool enabled) { _enabled = enabled; }
    static bool Enabled() { return _enabled; }
    // While set, putting a screen up fails (the adapters' failed-display path can be played by hand).
    static void SetFailDisplay(bool fail) { _failDisplay = fail; }

    // False, with no hook run, when the route is off or the screen cannot be put up.
    static bool PlayRewarded(const std::string& provider, DevelopmentAdHooks hooks);
    static bool PlayInterstitial(const std::string& provider, DevelopmentAdHooks hooks);
    static void ShowBanner();
    static void HideBanner();

private:
    static bool Play(const std::string& provider, bool rewarded, DevelopmentAdHooks hooks);

    static inline bool _enabled = false;
    static inline bool _failDisplay = false;
};

}  // namespace Quorlin::AppSDK::Services::Ads
