#include "services/MopubAdsManager.h"

#include "services/DevelopmentAds.h"

namespace Quorlin::AppSDK::Services::Ads {

namespace {
const char* PROVIDER = "MoPub";
}

bool MopubAdsManager::RewardedReady() const { return DevelopmentAds::Enabled(); }
bool MopubAdsManager::InterstitialReady() const { return DevelopmentAds::Enabled(); }

void MopubAdsManager::ShowRewarded(std::function<void()> callback) {
    DevelopmentAds::ShowRewarded(PROVIDER, AdsPlacement::none, std::move(callback));
}

void MopubAdsManager::ShowInterstitial(std::function<void()> callback) {
    DevelopmentAds::ShowInterstitial(PROVIDER, std::move(callback));
}

}  // namespace Quorlin::AppSDK::Services::Ads
