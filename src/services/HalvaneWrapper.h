#pragma once
// The publisher SDK's wrapper: level reports, its own ad mediation (with its own interstitial timing),
// banner, cross promotion and consent. The SDK is not part of this build: reports do nothing, ads are
// ready only on the development route (QuorlinAdsManager::SetDevelopmentAds), and no SDK callback
// (GDPR applicability) ever comes.
#include <functional>
#include <string>

namespace Quorlin::AppSDK::Services {

class HalvaneWrapper {
public:
    HalvaneWrapper() = delete;

    static void OnGameStarted(const std::string& levelString);
    static void OnGameFinished(bool levelComplete, int score, const std::string& levelString);
    // The reward callback runs only once the player earned the reward.
    static void ShowRewarded(std::function<void()> callback);
    static void ShowInterstitial(std::function<void()> callback);
    static bool IsRewardedVideoAvailable();
    static bool IsInterstitialAvailable();
    static void ShowBanner();
    static void HideBanner();
    static void SetInterstitialAdsDisplayConditions(int delayAfterAppLaunch, int delayAfterLastAds,
                                                    int maxGamesBetweenInterstitialAds);
    static void ShowCrossPromo();
    static void HideCrossPromo();
    static void WithdrawConsent();
    static void ShowGDPRBanner();
    static void RequestGdprApplicability(std::function<void(bool)> callback);
};

}  // namespace Quorlin::AppSDK::Services
