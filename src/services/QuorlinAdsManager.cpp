#include "services/QuorlinAdsManager.h"

namespace Quorlin::AppSDK::Services::Ads {

// TODO(ads): interstitial timing, provider selection and the adapters.
void QuorlinAdsManager::InitializeAds(int, int, int) {}
bool QuorlinAdsManager::RewardedAdsIsAvailable() { return false; }
void QuorlinAdsManager::ShowInterstitial() {}
void QuorlinAdsManager::ShowRewarded(std::function<void()>, AdsPlacement, std::function<void()>) {}

}  // namespace Quorlin::AppSDK::Services::Ads
