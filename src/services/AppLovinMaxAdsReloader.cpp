/*
 * Delays a repeated ad load by the time the caller gives, then calls the manager's static load
 * method. The manager picks the delay and this component supplies the timer, so it must outlive
 * scene changes.
 */
#include "services/AppLovinMaxAdsReloader.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "services/AppLovinMaxManager.h"

namespace Quorlin::AppSDK::Services::Ads {

void AppLovinMaxAdsReloader::OnCreate() { engine::Engine::Current().MarkPersistent(gameObject()); }

void AppLovinMaxAdsReloader::TryReloadRewardedAds(float retryDelay) {
    // The string must match the name registered in RegisterType, so rename both together.
    Invoke("TryReloadRewardedAds_InternalCall", retryDelay);
}

void AppLovinMaxAdsReloader::TryReloadInterstitialAds(float retryDelay) {
    Invoke("TryReloadInterstitialAds_InternalCall", retryDelay);
}

// The ad unit is not carried through the delay; the manager reads it from its settings when the
// load runs.
void AppLovinMaxAdsReloader::TryReloadRewardedAds_InternalCall() { AppLovinMaxManager::LoadRewardedAd(); }
void AppLovinMaxAdsReloader::TryReloadInterstitialAds_InternalCall() { AppLovinMaxManager::LoadInterstitial(); }

void AppLovinMaxAdsReloader::RegisterType() {
    engine::Register<AppLovinMaxAdsReloader>("AppLovinMaxAdsReloader")
        .Base<engine::Component>()
        .Method("TryReloadRewardedAds_InternalCall", &AppLovinMaxAdsReloader::TryReloadRewardedAds_InternalCall)
        .Method("TryReloadInterstitialAds_InternalCall",
                &AppLovinMaxAdsReloader::TryReloadInterstitialAds_InternalCall);
}

}  // namespace Quorlin::AppSDK::Services::Ads
