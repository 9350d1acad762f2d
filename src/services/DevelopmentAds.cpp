#include "services/DevelopmentAds.h"

#include "services/QuorlinAdsManager.h"
#include "services/QuorlinFakeBannerEditorAdsCanvas.h"
#include "services/QuorlinFakeFSEditorAdsCanvas.h"

namespace Quorlin::AppSDK::Services::Ads {

void DevelopmentAds::ShowRewarded(const std::string& provider, AdsPlacement placement,
                                  std::function<void()> onRewarded, std::function<void()> onDismissed) {
    if (!_enabled) return;
    QuorlinFakeFSEditorAdsCanvas* screen = QuorlinFakeFSEditorAdsCanvas::CreateInstance();
    if (!screen) return;
    QuorlinAdsManager::InvokeAdsEvent(AdsEventType::started, AdsType::rewarded, placement, AdsStatus::start);
    screen->ShowRewarded(provider, [placement, onRewarded = std::move(onRewarded), onDismissed = std::move(onDismissed)] {
        QuorlinAdsManager::InvokeAdsEvent(AdsEventType::watched, AdsType::rewarded, placement, AdsStatus::watched);
        if (onRewarded) onRewarded();
        if (onDismissed) onDismissed();
    });
}

void DevelopmentAds::ShowInterstitial(const std::string& provider, std::function<void()> onShown) {
    if (!_enabled) return;
    QuorlinFakeFSEditorAdsCanvas* screen = QuorlinFakeFSEditorAdsCanvas::CreateInstance();
    if (!screen) return;
    // Adapters report every interstitial under after_level.
    QuorlinAdsManager::InvokeAdsEvent(AdsEventType::started, AdsType::interstitial, AdsPlacement::after_level,
                                      AdsStatus::start);
    screen->ShowInterstitial(provider, [onShown = std::move(onShown)] {
        QuorlinAdsManager::InvokeAdsEvent(AdsEventType::watched, AdsType::interstitial, AdsPlacement::after_level,
                                          AdsStatus::watched);
        if (onShown) onShown();
    });
}

void DevelopmentAds::ShowBanner() {
    if (!_enabled) return;
    if (QuorlinFakeBannerEditorAdsCanvas* banner = QuorlinFakeBannerEditorAdsCanvas::CreateInstance()) banner->ShowBanner();
}

void DevelopmentAds::HideBanner() {
    // Hiding needs no route check: a banner shown before the route was switched off must still go.
    if (QuorlinFakeBannerEditorAdsCanvas::InstanceExist()) QuorlinFakeBannerEditorAdsCanvas::Instance()->HideBanner();
}

}  // namespace Quorlin::AppSDK::Services::Ads
