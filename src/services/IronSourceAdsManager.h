#pragma once
// The IronSource mediation adapter. It answers the facade's readiness queries, shows ads with the
// facade's callbacks, turns the SDK's callbacks into the facade's ad events (each at most once per ad)
// and retries failed banner and interstitial loads through the persistent reloader object after the
// retry periods it was initialised with, unless the ad kind's plugin failed.
//
// The SDK is not part of this build: its calls are empty and nothing is ready, except on the
// development route (DevelopmentAds), which plays the ads as development ad screens and drives the SDK
// callbacks below as a real SDK would. The SDK reports rewarded ads without the facade's placement.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Quorlin::AppSDK::Services::Ads {

class IronSourceAdsReloader;

class IronSourceAdsManager {
public:
    IronSourceAdsManager() = delete;

    static inline const std::string ADSRELOADER_OBJECT_NAME = "AdsReloader";

    static inline bool DebugEnabled = false;
    static inline bool InterstitialPluginFailed = false;
    static inline bool RewardedPluginFailed = false;
    static inline bool BannerPluginFailed = false;
    static inline bool WaitingForRewardedShown = false;
    static inline engine::Event<> OnRewardedShownCallback;
    static inline engine::Event<> OnInterstitialShownCallback;

    static bool Initialized() { return _initialized; }
    static bool BannerReady() { return _bannerReady; }
    static float BannerRetryFrequency() { return _bannerRetryFrequency; }
    static float InterstitialRetryFrequency() { return _interstitialRetryFrequency; }

    // ---- what the facade calls ----
    static bool RewardedReady();
    static bool InterstitialReady();
    // The callback runs once the player earned the reward. Ignored while a rewarded ad is on screen.
    static void ShowRewarded(std::function<void()> callback);
    // The callback runs at most once, when the interstitial closed or failed to display.
    static void ShowInterstitial(std::function<void()> callback);
    // stop true hides the banner, false shows it.
    static void StopStartBanner(bool stop);

    // ---- set-up and SDK calls ----
    // appKey is the publisher's credential: handed to the SDK only, never kept, logged or shown.
    static void InitializeService(const std::string& appKey, bool isDebug, float bannerRetryFrequency,
                                  float interstitialRetryFrequency, bool preloaderSceneEnabled);
    static void SetConsent(bool status);
    static void ApplicationOnPaused(bool onPaused);
    static void LoadBanner();
    static void LoadInterstitial();
    static bool GetRewardedStatus() { return false; }
    static bool GetInterstitialStatus() { return false; }
    static IronSourceAdsReloader* Reloader();

    // ---- SDK callbacks ----
    static void OnRewardedVideoAdOpened();
    static void OnRewardedVideoAdRewarded();
    static void OnRewardedVideoAdShowFailed(int errorCode);
    static void OnRewardedVideoAdClosed();
    static void OnInterstitialAdReady();
    static void OnInterstitialAdLoadFailed(int errorCode);
    static void OnInterstitialAdShowSucceeded();
    static void OnInterstitialAdShowFailed(int errorCode);
    static void OnInterstitialAdClosed();
    static void OnBannerAdLoaded();
    static void OnBannerAdLoadFailed(int errorCode);

    // Launch state of a run (tests).
    static void Reset();

private:
    static void CreateReloader();
    static void ReleaseInterstitialCallback();

    static inline bool _initialized = false;
    static inline bool _bannerReady = false;
    static inline bool _bannerHidden = false;
    static inline float _bannerRetryFrequency = 0.0f;
    static inline float _interstitialRetryFrequency = 0.0f;
    static inline engine::Ref<IronSourceAdsReloader> _adsReloader;
    static inline bool _waitRewardedStarted = false;
    static inline bool _waitInterstitialStarted = false;
    static inline bool _interstitialOnScreen = false;
};

}  // namespace Quorlin::AppSDK::Services::Ads
