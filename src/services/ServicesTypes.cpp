#include "services/ServicesTypes.h"

#include "engine/assets/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
#include "services/AppLovinMaxAdsReloader.h"
#include "services/IronSourceAdsReloader.h"
#include "services/MopubAdsManager.h"
#include "services/QuorlinFakeBannerEditorAdsCanvas.h"
#include "services/QuorlinFakeFSEditorAdsCanvas.h"

namespace Quorlin::AppSDK::Services {

void RegisterServicesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The screens' fields reference interface components, which must be known first.
    engine::RegisterUiTypes();
    engine::Register<QuorlinFakeFSEditorAdsCanvas>("QuorlinFakeFSEditorAdsCanvas")
        .Base<engine::Component>()
        .Field("Rewarded", &QuorlinFakeFSEditorAdsCanvas::Rewarded)
        .Field("Interstitial", &QuorlinFakeFSEditorAdsCanvas::Interstitial)
        .Field("Canvas", &QuorlinFakeFSEditorAdsCanvas::Canvas)
        .Field("ProviderName", &QuorlinFakeFSEditorAdsCanvas::ProviderName)
        .Method("Close_GUIAction", &QuorlinFakeFSEditorAdsCanvas::Close_GUIAction);
    engine::Register<QuorlinFakeBannerEditorAdsCanvas>("QuorlinFakeBannerEditorAdsCanvas")
        .Base<engine::Component>()
        .Field("Canvas", &QuorlinFakeBannerEditorAdsCanvas::Canvas)
        .Method("ShowBanner", &QuorlinFakeBannerEditorAdsCanvas::ShowBanner)
        .Method("HideBanner", &QuorlinFakeBannerEditorAdsCanvas::HideBanner);
    using Ads::MopubAdsManager;
    engine::Register<MopubAdsManager>("MopubAdsManager")
        .Base<engine::Component>()
        .Field("DebugEnabled", &MopubAdsManager::DebugEnabled)
        .Field("ShowBanner", &MopubAdsManager::ShowBanner)
        .Field("InterstitialAdUnitsAndroid", &MopubAdsManager::InterstitialAdUnitsAndroid)
        .Field("RewardedAdUnitsAndroid", &MopubAdsManager::RewardedAdUnitsAndroid)
        .Field("BannerAdUnitAndroid", &MopubAdsManager::BannerAdUnitAndroid)
        .Field("InterstitialAdUnitsIos", &MopubAdsManager::InterstitialAdUnitsIos)
        .Field("RewardedAdUnitsIos", &MopubAdsManager::RewardedAdUnitsIos)
        .Field("BannerAdUnitIos", &MopubAdsManager::BannerAdUnitIos)
        .Field("InterstitialRetryFrequency", &MopubAdsManager::InterstitialRetryFrequency)
        .Field("RewardedRetryFrequency", &MopubAdsManager::RewardedRetryFrequency)
        .Field("BannerRetryFrequency", &MopubAdsManager::BannerRetryFrequency);
    // The reloaders' delayed calls are made by name.
    using Ads::AppLovinMaxAdsReloader;
    engine::Register<AppLovinMaxAdsReloader>("AppLovinMaxAdsReloader")
        .Base<engine::Component>()
        .Method("TryReloadRewardedAds_InternalCall", &AppLovinMaxAdsReloader::TryReloadRewardedAds_InternalCall)
        .Method("TryReloadInterstitialAds_InternalCall", &AppLovinMaxAdsReloader::TryReloadInterstitialAds_InternalCall);
    engine::Register<Ads::IronSourceAdsReloader>("IronSourceAdsReloader").Base<engine::Component>();
}

}  // namespace Quorlin::AppSDK::Services
