#pragma once
// The ads facade: every ad the game shows goes through here. It reads the cohort's provider anew at
// every call, applies the interstitial timing on the unscaled clock (not slowed by slow motion or a
// paused time scale), forwards to the provider's adapter and raises the three ad events analytics
// listens to. None of its state is stored: it restarts with the application.
//
// Provider and configuration come from the scene's GameManager (through RunningGame); without one (the preloader
// scene), from the active cohort's main preset, else the code defaults (provider NoAds).
#include <functional>

#include "frame/AdsProvider.h"
#include "services/AdsEvent.h"
#include "services/AdsEventType.h"
#include "services/AdsPlacement.h"
#include "services/AdsStatus.h"
#include "services/AdsType.h"

namespace Quorlin::AppSDK::Services::Ads {

class QuorlinAdsManager {
public:
    QuorlinAdsManager() = delete;

    static inline AdsEvent OnAdsAvailable;  // one per rewarded request, ready or not
    static inline AdsEvent OnAdsStarted;
    static inline AdsEvent OnAdsWatch;

    // Once per run, when the game has started: launch time, analytics ad listeners, timing, banner.
    static void InitializeAds(int delayAfterAppLaunch, int delayAfterLastAds, int maxGamesBetweenInterstitialAds);
    static void GameStart();
    static void InterstitialSetup(int delayAfterAppLaunch, int delayAfterLastAds, int maxGamesBetweenInterstitialAds);

    // With provider NoAds the callback runs at once (there is no banner to wait for); otherwise never.
    static void ShowBanner(std::function<void()> callback);
    static void HideBanner();

    static bool RewardedAdsIsAvailable();
    static bool InterstitialAdsIsAvailable();
    static AdsStatus RewardedAdsAvailability();            // success when ready, else not_available
    static AdsStatus InterstitialAdsPluginAvailability();  // success when ready, else not_available
    // OnRewardedShown runs only once the player earned the reward; it may never run.
    static void ShowRewarded(std::function<void()> OnRewardedShown, AdsPlacement placement,
                             std::function<void()> onRewardedDismissed);

    // A level transition: shows an interstitial when enabled, timely and every n-th counted transition.
    static void ShowInterstitial();
    static bool InterstitialAdsIsEnabled();
    static bool CheckTimeForShowInterstitialAds();
    // The shown callback handed to adapters: resets the counter and restarts the delay.
    static void OnShowInterstitialAdsSuccess();
    static void InterstitialAdsWasShown(AdsPlacement placement);
    static void SaveInterstitialTimeAfterRewarded();

    // Raises one ad event; a listener that throws is logged ("Critical error invoke <type>") and the
    // caller goes on.
    static void InvokeAdsEvent(AdsEventType eventType, AdsType adsType, AdsPlacement placement, AdsStatus status);
    static void SendAdsEvent(AdsEventType eventType, AdsType adsType, AdsPlacement placement, AdsStatus status);

    static void ShowCrossPromo();
    static void HideCrossPromo();
    static void CreateFakeEditorAds();

    // The development route (--dev-ads): every real provider is ready and plays development ad screens.
    static void SetDevelopmentAds(bool enabled);
    static bool DevelopmentAdsEnabled();

    // The provider in force now.
    static AdsProvider CurrentProvider();
    // Interstitial transitions counted since the last shown interstitial.
    static int InterstitialCounter();
    // Back to the launch state of a run: timing state and the events' listeners (tests).
    static void Reset();
};

}  // namespace Quorlin::AppSDK::Services::Ads
