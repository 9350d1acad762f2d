/*
 * Waits out the retry period after a failed banner or interstitial load and then asks the adapter
 * to load again, using one routine per failed load. The period is read from the adapter when the
 * retry starts, and application pauses are passed on only after initialisation.
 */
#include "services/IronSourceAdsReloader.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "services/IronSourceAdsManager.h"

namespace Quorlin::AppSDK::Services::Ads {

namespace {
engine::Routine RetryBanner(float delaySec) {
    co_await engine::Wait{delaySec};
    // Tested after the wait, not before it, so a plugin marked as failed in the meantime still
    // stops the load.
    if (!IronSourceAdsManager::BannerPluginFailed) IronSourceAdsManager::LoadBanner();
}

engine::Routine RetryInterstitial(float delaySec) {
    co_await engine::Wait{delaySec};
    if (!IronSourceAdsManager::InterstitialPluginFailed) IronSourceAdsManager::LoadInterstitial();
}
}  // namespace

void IronSourceAdsReloader::OnCreate() { engine::Engine::Current().MarkPersistent(gameObject()); }

void IronSourceAdsReloader::BannerRetry() { StartRoutine(RetryBanner(IronSourceAdsManager::BannerRetryFrequency())); }

void IronSourceAdsReloader::InterstitialRetry() {
    StartRoutine(RetryInterstitial(IronSourceAdsManager::InterstitialRetryFrequency()));
}

void IronSourceAdsReloader::OnApplicationPause(bool paused) {
    if (IronSourceAdsManager::Initialized()) IronSourceAdsManager::ApplicationOnPaused(paused);
}

void IronSourceAdsReloader::RegisterType() {
    engine::Register<IronSourceAdsReloader>("IronSourceAdsReloader").Base<engine::Component>();
}

}  // namespace Quorlin::AppSDK::Services::Ads
