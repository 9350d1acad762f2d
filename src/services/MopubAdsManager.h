#pragma once
// The MoPub mediation adapter, a scene singleton of the main scene. It answers the facade's readiness
// queries, shows ads with the facade's callbacks and turns the SDK's callbacks into the facade's ad
// events (each at most once per ad). A failed load of a kind arms that kind's retry timer with its
// retry period; when the timer runs out (game time) the kind is loaded again unless its plugin failed.
//
// The SDK is not part of this build: its calls are empty and nothing is ready, except on the
// development route (DevelopmentAds), which plays the ads as development ad screens and drives the SDK
// callbacks below as a real SDK would. The ad units are the Android configuration.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "frame/GenericMBSingletone.h"

namespace Quorlin::AppSDK::Services::Ads {

class MopubAdsManager : public Core::GenericMBSingletone<MopubAdsManager> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Editor-set.
    bool DebugEnabled = false;
    bool ShowBanner = false;
    std::vector<std::string> InterstitialAdUnitsAndroid;
    std::vector<std::string> RewardedAdUnitsAndroid;
    std::string BannerAdUnitAndroid;
    std::vector<std::string> InterstitialAdUnitsIos;
    std::vector<std::string> RewardedAdUnitsIos;
    std::string BannerAdUnitIos;
    float InterstitialRetryFrequency = 5.0f;  // seconds
    float RewardedRetryFrequency = 5.0f;      // seconds
    float BannerRetryFrequency = 5.0f;        // seconds

    // Run time. A timer above 0 counts down to the next load of its kind.
    float InterstitialRetryTimer = 0.0f;
    float RewardedRetryTimer = 0.0f;
    float BannerRetryTimer = 0.0f;
    bool WaitingForRewardedShown = false;
    engine::Event<> OnRewardedShownCallback;
    engine::Event<> OnInterstitialShownCallback;
    bool InterstitialPluginFailed = false;
    bool RewardedPluginFailed = false;
    bool BannerPluginFailed = false;

    bool RewardedReady() const;
    bool InterstitialReady() const;
    // The callback runs once the player earned the reward. Ignored while a rewarded ad is on screen.
    void ShowRewarded(std::function<void()> callback);
    // The callback runs at most once, when the interstitial closed or failed to display.
    void ShowInterstitial(std::function<void()> callback);
    // stop true hides the banner, false shows it.
    void StopStartBanner(bool stop);

    const std::vector<std::string>& GetIntestitialAdUnits() const { return InterstitialAdUnitsAndroid; }
    const std::vector<std::string>& GetRewardedAdUnits() const { return RewardedAdUnitsAndroid; }
    const std::string& GetBannerAdUnit() const { return BannerAdUnitAndroid; }

    // ---- SDK callbacks ----
    void OnRewardedVideoLoaded(const std::string& adUnitId);
    void OnRewardedVideoLoadFailed(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoShown(const std::string& adUnitId);
    void OnRewardedVideoFailedToPlay(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoReceivedReward(const std::string& adUnitId);
    void OnRewardedVideoClosed(const std::string& adUnitId);
    void OnInterstitialLoaded(const std::string& adUnitId);
    void OnInterstitialFailed(const std::string& adUnitId, const std::string& error);
    void OnInterstitialShown(const std::string& adUnitId);
    void OnInterstitialDismissed(const std::string& adUnitId);
    void OnAdLoaded(const std::string& adUnitId);
    void OnAdFailed(const std::string& adUnitId, const std::string& error);

    void OnFrame() override;

private:
    void ReleaseInterstitialCallback();
    std::string FirstUnit(const std::vector<std::string>& units) const {
        return units.empty() ? std::string() : units.front();
    }
    void LoadRewarded();
    void LoadInterstitial();
    void LoadBanner();

    bool _rewardedLoaded = false;
    bool _interstitialLoaded = false;
    bool _waitRewardedStarted = false;
    bool _waitInterstitialStarted = false;
    bool _interstitialOnScreen = false;
};

}  // namespace Quorlin::AppSDK::Services::Ads
