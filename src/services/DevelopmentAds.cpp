#include "services/DevelopmentAds.h"

#include "services/QuorlinFakeBannerEditorAdsCanvas.h"
#include "services/QuorlinFakeFSEditorAdsCanvas.h"

namespace Quorlin::AppSDK::Services::Ads {

bool DevelopmentAds::Play(const std::string& provider, bool rewarded, DevelopmentAdHooks hooks) {
    if (!_enabled || _failDisplay) return false;
    QuorlinFakeFSEditorAdsCanvas* screen = QuorlinFakeFSEditorAdsCanvas::CreateInstance();
    if (!screen) return false;
    // The handler holds its own copies of the hooks, because the parameter is gone once Play
    // returns. The reward comes before the close, and an interstitial skips RewardEarned even if
    // the caller set it.
    auto onClose = [rewarded, earned = hooks.RewardEarned, closed = hooks.Closed] {
        if (rewarded && earned) earned();
        if (closed) closed();
    };
    if (rewarded) screen->ShowRewarded(provider, onClose);
    else screen->ShowInterstitial(provider, onClose);
    // This runs before Play returns, so a caller that gets true has already had its Displayed hook
    // called.
    if (hooks.Displayed) hooks.Displayed();
    return true;
}

bool DevelopmentAds::PlayRewarded(const std::string& provider, DevelopmentAdHooks hooks) {
    return Play(provider, true, std::move(hooks));
}

bool DevelopmentAds::PlayInterstitial(const std::string& provider, DevelopmentAdHooks hooks) {
    return Play(provider, false, std::move(hooks));
}

void DevelopmentAds::ShowBanner() {
    if (!_enabled) return;
    if (QuorlinFakeBannerEditorAdsCanvas* banner = QuorlinFakeBannerEditorAdsCanvas::CreateInstance())
        banner->ShowBanner();
}

void DevelopmentAds::HideBanner() {
    // Hiding needs no route check: a banner shown before the route was switched off must still go.
    if (QuorlinFakeBannerEditorAdsCanvas::InstanceExist()) QuorlinFakeBannerEditorAdsCanvas::Instance()->HideBanner();
}

}  // namespace Quorlin::AppSDK::Services::Ads
