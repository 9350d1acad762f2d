/*
 * Records every publisher SDK call as a note and, for ads and banners, passes the request on to
 * DevelopmentAds. The show methods translate the screen's hooks into ad events sent through
 * QuorlinAdsManager, then run the caller's callback. The note is written before the ad is tried,
 * so it proves a request and not a display.
 */
#include "services/HalvaneWrapper.h"

#include "services/AdsPlacement.h"
#include "services/DevelopmentAds.h"
#include "services/QuorlinAdsManager.h"
#include "services/SdkCallRecorder.h"

namespace Quorlin::AppSDK::Services {

namespace {
const char* PROVIDER = "Halvane";
}

void HalvaneWrapper::OnGameStarted(const std::string& levelString) {
    SdkCallRecorder::Note("HalvaneWrapper.OnGameStarted", {{"levelString", levelString}});
}

void HalvaneWrapper::OnGameFinished(bool levelComplete, int score, const std::string& levelString) {
    SdkCallRecorder::Note("HalvaneWrapper.OnGameFinished",
                          {{"levelComplete", levelComplete}, {"score", score}, {"levelString", levelString}});
}

// With the route off or the screen not put up, no hook runs: no event is raised and the callback
// is dropped uncalled.
void HalvaneWrapper::ShowRewarded(std::function<void()> callback) {
    SdkCallRecorder::Note("HalvaneWrapper.ShowRewarded");
    // The publisher SDK reports rewarded ads without a placement.
    using namespace Ads;
    auto raise = [](AdsEventType type, AdsStatus status) {
        QuorlinAdsManager::InvokeAdsEvent(type, AdsType::rewarded, AdsPlacement::none, status);
    };
    // The hooks are given by position: Displayed, RewardEarned, Closed. Closed stays empty since
    // the reward hook already reports the end of the ad; Play tests each hook before calling it.
    DevelopmentAds::PlayRewarded(PROVIDER, {[raise] { raise(AdsEventType::started, AdsStatus::start); },
                                            [raise, callback = std::move(callback)] {
                                                // The watched event goes out before the caller's
                                                // callback, so its listeners have run by the time
                                                // the reward code starts.
                                                raise(AdsEventType::watched, AdsStatus::watched);
                                                if (callback) callback();
                                            },
                                            {}});
}

void HalvaneWrapper::ShowInterstitial(std::function<void()> callback) {
    SdkCallRecorder::Note("HalvaneWrapper.ShowInterstitial");
    using namespace Ads;
    // Adapters report every interstitial under after_level.
    auto raise = [](AdsEventType type, AdsStatus status) {
        QuorlinAdsManager::InvokeAdsEvent(type, AdsType::interstitial, AdsPlacement::after_level, status);
    };
    // Here the reward hook is the empty one, as Play never runs it for an interstitial. The
    // watched event and the callback hang on Closed instead, so the callback runs when the screen
    // closes, not when it appears.
    DevelopmentAds::PlayInterstitial(PROVIDER, {[raise] { raise(AdsEventType::started, AdsStatus::start); },
                                                {},
                                                [raise, callback = std::move(callback)] {
                                                    raise(AdsEventType::watched, AdsStatus::watched);
                                                    if (callback) callback();
                                                }});
}

// Readiness follows the route switch alone. With SetFailDisplay on, this still answers true while
// the show that follows plays nothing, so true is no promise that a callback will come.
bool HalvaneWrapper::IsRewardedVideoAvailable() { return Ads::DevelopmentAds::Enabled(); }
bool HalvaneWrapper::IsInterstitialAvailable() { return Ads::DevelopmentAds::Enabled(); }

void HalvaneWrapper::ShowBanner() {
    SdkCallRecorder::Note("HalvaneWrapper.ShowBanner");
    Ads::DevelopmentAds::ShowBanner();
}

void HalvaneWrapper::HideBanner() {
    SdkCallRecorder::Note("HalvaneWrapper.HideBanner");
    // The route may be off by now; DevelopmentAds still hides a banner that was shown earlier.
    Ads::DevelopmentAds::HideBanner();
}

void HalvaneWrapper::SetInterstitialAdsDisplayConditions(int delayAfterAppLaunch, int delayAfterLastAds,
                                                         int maxGamesBetweenInterstitialAds) {
    // The values are only recorded: nothing here applies them, so ShowInterstitial doesn't hold
    // back an ad because of them.
    SdkCallRecorder::Note("HalvaneWrapper.SetInterstitialAdsDisplayConditions",
                          {{"delayAfterAppLaunch", delayAfterAppLaunch},
                           {"delayAfterLastAds", delayAfterLastAds},
                           {"maxGamesBetweenInterstitialAds", maxGamesBetweenInterstitialAds}});
}

void HalvaneWrapper::ShowCrossPromo() { SdkCallRecorder::Note("HalvaneWrapper.ShowCrossPromo"); }
void HalvaneWrapper::HideCrossPromo() { SdkCallRecorder::Note("HalvaneWrapper.HideCrossPromo"); }
void HalvaneWrapper::WithdrawConsent() { SdkCallRecorder::Note("HalvaneWrapper.WithdrawConsent"); }
void HalvaneWrapper::ShowGDPRBanner() { SdkCallRecorder::Note("HalvaneWrapper.ShowGDPRBanner"); }

void HalvaneWrapper::RequestGdprApplicability(std::function<void(bool)> callback) {
    // Without the SDK there is no answer to give; the callback is dropped, as the SDK would never call.
    (void)callback;
    SdkCallRecorder::Note("HalvaneWrapper.RequestGdprApplicability");
}

}  // namespace Quorlin::AppSDK::Services
