#include "services/AppLovinMaxManager.h"

#include "services/DevelopmentAds.h"

namespace Quorlin::AppSDK::Services::Ads {

namespace {
const char* PROVIDER = "ApplovinMax";
}

bool AppLovinMaxManager::IsRewardedVideoAvailable() { return DevelopmentAds::Enabled(); }
bool AppLovinMaxManager::IsInterstitialAvailable() { return DevelopmentAds::Enabled(); }

void AppLovinMaxManager::ShowRewarded(std::function<void()> onRewardedShown, AdsPlacement placement,
                                      std::function<void()> onRewardedDismissed) {
    DevelopmentAds::ShowRewarded(PROVIDER, placement, std::move(onRewardedShown), std::move(onRewardedDismissed));
}

void AppLovinMaxManager::ShowInterstitial(std::function<void()> callback) {
    DevelopmentAds::ShowInterstitial(PROVIDER, std::move(callback));
}

void AppLovinMaxManager::ShowBanner() { DevelopmentAds::ShowBanner(); }
void AppLovinMaxManager::HideBanner() { DevelopmentAds::HideBanner(); }

}  // namespace Quorlin::AppSDK::Services::Ads
