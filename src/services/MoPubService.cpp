#include "services/MoPubService.h"

#include "services/DevelopmentAds.h"

namespace Quorlin::AppSDK::Services {

void MoPubService::ShowBanner() { Ads::DevelopmentAds::ShowBanner(); }
void MoPubService::HideBanner() { Ads::DevelopmentAds::HideBanner(); }

}  // namespace Quorlin::AppSDK::Services
