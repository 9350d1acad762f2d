#include "services/IronSourceAdsManager.h"

#include "services/DevelopmentAds.h"

namespace Quorlin::AppSDK::Services::Ads {

namespace {
const char* PROVIDER = "IronSource";
}

bool IronSourceAdsManager::RewardedReady() { return DevelopmentAds::Enabled(); }
bool IronSourceAdsManager::InterstitialReady() { return DevelopmentAds::Enabled(); }

void IronSourceAdsManager::ShowRewarded(std::function<void()> callback) {
    // The adapter's SDK reports rewarded ads without the facade's placement.
    DevelopmentAds::ShowRewarded(PROVIDER, AdsPlacement::none, std::move(callback));
}

void IronSourceAdsManager::ShowInterstitial(std::function<void()> callback) {
    DevelopmentAds::ShowInterstitial(PROVIDER, std::move(callback));
}

void IronSourceAdsManager::StopStartBanner(bool stop) {
    if (stop) DevelopmentAds::HideBanner();
    else DevelopmentAds::ShowBanner();
}

}  // namespace Quorlin::AppSDK::Services::Ads
