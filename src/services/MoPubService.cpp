#include "services/MoPubService.h"

#include "services/DevelopmentAds.h"
#include "services/MopubAdsManager.h"
#include "services/SdkCallRecorder.h"

namespace Quorlin::AppSDK::Services {

// The scene's adapter owns the banner unit; without one there is no banner to show.
void MoPubService::ShowBanner() {
    if (Ads::MopubAdsManager* mopub = Ads::MopubAdsManager::Instance()) mopub->StopStartBanner(false);
    else Ads::DevelopmentAds::ShowBanner();
}

void MoPubService::HideBanner() {
    if (Ads::MopubAdsManager* mopub = Ads::MopubAdsManager::Instance()) mopub->StopStartBanner(true);
    else Ads::DevelopmentAds::HideBanner();
}

void MoPubService::SetConsent(bool consent) {
    if (SdkCallRecorder::Active()) SdkCallRecorder::Note("MoPubService.SetConsent", {{"consent", consent}});
}

}  // namespace Quorlin::AppSDK::Services
