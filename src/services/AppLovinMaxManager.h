#pragma once
// The AppLovin MAX mediation adapter. It answers the facade's readiness queries, shows ads with the
// facade's callbacks and turns the SDK's callbacks into the facade's ad events, each owed event sent
// at most once per ad. Failed loads are retried after 2^min(6, n) s (n consecutive failures of that
// kind), through the persistent reloader object.
//
// The SDK is not part of this build: its calls are empty and nothing is ready, except on the
// development route (DevelopmentAds), whose development ad screens play the ads and drive the same SDK
// callbacks below that a real SDK would. Tests drive those callbacks directly.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "frame/ApplovinMaxSettings.h"
#include "services/AdsEventType.h"
#include "services/AdsPlacement.h"
#include "services/AdsStatus.h"

namespace Quorlin::AppSDK::Services::Ads {

class AppLovinMaxAdsReloader;

class AppLovinMaxManager {
public:
    AppLovinMaxManager() = delete;

    static inline const std::string ADSRELOADER_OBJECT_NAME = "AdsReloader";

    static inline engine::Event<> OnRewardedShownCallback;
    static inline engine::Event<> OnRewardedDismissedCallback;
    static inline engine::Event<> OnInterstitialShownCallback;
    static inline bool WaitingForRewardedShown = false;

    static bool DebugEnabled() { return _applovinMaxSettings.IsDebug; }
    static const ApplovinMaxSettings& Settings() { return _applovinMaxSettings; }

    // ---- what the facade calls ----
    static bool IsRewardedVideoAvailable();
    static bool IsInterstitialAvailable();
    // onRewardedShown runs once the player earned the reward; onRewardedDismissed when the ad closes.
    // Nothing happens when no ad is ready or a rewarded ad is already on screen.
    static void ShowRewarded(std::function<void()> onRewardedShown, AdsPlacement placement,
                             std::function<void()> onRewardedDismissed);
    // The callback runs at most once, when the interstitial was displayed or failed to display.
    static void ShowInterstitial(std::function<void()> callback);
    static void ShowBanner();
    static void HideBanner();

    // ---- set-up ----
    static void InitializeService(const ApplovinMaxSettings& settings);
    // Finds the scene's reloader (renaming its object) or creates one; it survives scene loads.
    static void CreateReloader();
    static AppLovinMaxAdsReloader* Reloader();
    static void PreloadAds();
    static void InitializeRewardedAds();
    static void InitializeInterstitialAds();
    static void InitializeBannerAds();
    static void LoadRewardedAd();
    static void LoadInterstitial();

    // ---- SDK callbacks ----
    static void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    static void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    static void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    static void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    static void OnRewardedAdClickedEvent(const std::string& adUnitId);
    // The SDK's reward grant: runs the facade's reward callback once per shown ad.
    static void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);
    static void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    static void OnBannerAdLoadedEvent(const std::string& adUnitId);
    static void OnInterstitialLoadedEvent(const std::string& adUnitId);
    static void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    static void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    static void OnInterstitialDisplayedEvent(const std::string& adUnitId);
    static void OnInterstitialClickedEvent(const std::string& adUnitId);
    static void OnInterstitialDismissedEvent(const std::string& adUnitId);

    // Seconds before the reload after `attempt` consecutive failures: 2^min(6, attempt).
    static float RetryDelaySec(int attempt);
    static int RewardedRetryAttempt() { return _rewardedRetryAttempt; }
    static int InterstitialRetryAttempt() { return _interstitialRetryAttempt; }
    // Launch state of a run: settings, counters, flags and the callbacks' listeners (tests).
    static void Reset();

private:
    static void RaiseRewarded(AdsEventType eventType, AdsStatus status);
    static void RaiseInterstitial(AdsEventType eventType, AdsStatus status);
    static void ReleaseInterstitialCallback();
    static void ReleaseRewardedCallbacks();

    static inline ApplovinMaxSettings _applovinMaxSettings;
    static inline int _rewardedRetryAttempt = 0;
    static inline int _interstitialRetryAttempt = 0;
    static inline engine::Ref<AppLovinMaxAdsReloader> _adsReloader;
    static inline AdsPlacement _currentRewardedPlacement = AdsPlacement::none;
    static inline bool _waitForSendOnStartRewardedAds = false;
    static inline bool _waitForSendOnStartAdsInterstitialEvent = false;
    static inline bool _waitRewardedImpression = false;
    static inline bool _waitInterstitialImpression = false;
};

}  // namespace Quorlin::AppSDK::Services::Ads
