/*
 * Runs MoPub ads for the facade from a single component that keeps its own retry timers. Load
 * callbacks arm or clear the timer of their kind, and for rewarded and interstitial ads also
 * record whether one is loaded; OnFrame counts the timers down and loads again. A show raises its
 * flags, then plays the ad, and the callbacks that follow use those flags to raise each event once
 * and to run or drop the facade's callback.
 */
#include "services/MopubAdsManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "frame/SdkLogger.h"
#include "services/DevelopmentAds.h"
#include "services/QuorlinAdsManager.h"
#include "services/SdkCallRecorder.h"

namespace Quorlin::AppSDK::Services::Ads {

namespace {
const char* PROVIDER = "MoPub";

void SdkCall(const std::string& name, const std::string& adUnitId) {
    if (SdkCallRecorder::Active()) SdkCallRecorder::Note("MopubAdsManager." + name, {{"adUnitId", adUnitId}});
}

void RaiseRewarded(AdsEventType type, AdsStatus status) {
    QuorlinAdsManager::InvokeAdsEvent(type, AdsType::rewarded, AdsPlacement::none, status);
}

void RaiseInterstitial(AdsEventType type, AdsStatus status) {
    QuorlinAdsManager::InvokeAdsEvent(type, AdsType::interstitial, AdsPlacement::after_level, status);
}

// Counts a timer down; true on the frame it runs out.
bool RunOut(float& timer, float dt) {
    // A timer at 0 is disarmed, which is why running out is reported once. With 0.03 left and
    // frames of 0.02, the first call leaves 0.01 and returns false, the second passes zero, resets
    // the timer and returns true, and the third stops here.
    if (timer <= 0.0f) return false;
    timer -= dt;
    if (timer > 0.0f) return false;
    timer = 0.0f;
    return true;
}
}  // namespace

bool MopubAdsManager::RewardedReady() const {
    // The loaded flag follows the SDK's load callbacks; the development route counts as ready
    // without any load.
    return !RewardedPluginFailed && (_rewardedLoaded || DevelopmentAds::Enabled());
}

bool MopubAdsManager::InterstitialReady() const {
    return !InterstitialPluginFailed && (_interstitialLoaded || DevelopmentAds::Enabled());
}

void MopubAdsManager::ShowRewarded(std::function<void()> callback) {
    if (!RewardedReady()) return;
    // Refused before the callback is stored, otherwise the ad on screen would pay for this request
    // as well.
    if (WaitingForRewardedShown) {
        Core::SdkLogger::Warning("MoPub: a rewarded ad is already on screen; request ignored");
        return;
    }
    if (callback) OnRewardedShownCallback.AddListener(std::move(callback));
    // Raised before playing, since the shown and reward handlers ignore an ad whose flags are
    // down.
    WaitingForRewardedShown = true;
    _waitRewardedStarted = true;
    const std::string unit = FirstUnit(GetRewardedAdUnits());
    SdkCall("ShowRewardedVideo", unit);
    engine::Ref<MopubAdsManager> self(this);
    // Turns a member handler into a callback without arguments for the development player. It
    // holds a Ref and tests it on each call, so nothing happens once the Ref yields null. Inside,
    // `callback` is the member pointer, not the facade's callback moved away above.
    auto on = [self, unit](void (MopubAdsManager::*callback)(const std::string&)) {
        return [self, unit, callback] {
            if (MopubAdsManager* m = self.Get()) (m->*callback)(unit);
        };
    };
    if (DevelopmentAds::Enabled() &&
        !DevelopmentAds::PlayRewarded(
            PROVIDER, {on(&MopubAdsManager::OnRewardedVideoShown), on(&MopubAdsManager::OnRewardedVideoReceivedReward),
                       on(&MopubAdsManager::OnRewardedVideoClosed)}))
        OnRewardedVideoFailedToPlay(unit, "the ad could not be displayed");
}

void MopubAdsManager::ShowInterstitial(std::function<void()> callback) {
    // A request made while an interstitial is on screen is dropped together with its callback,
    // which will not run.
    if (!InterstitialReady() || _interstitialOnScreen) return;
    if (callback) OnInterstitialShownCallback.AddListener(std::move(callback));
    _interstitialOnScreen = true;
    _waitInterstitialStarted = true;
    const std::string unit = FirstUnit(GetIntestitialAdUnits());
    SdkCall("ShowInterstitialAd", unit);
    engine::Ref<MopubAdsManager> self(this);
    // Off the development route this is true without playing anything, so the failure branch below
    // is only for a development ad that could not be displayed. The empty middle slot is where a
    // rewarded ad passes its reward handler.
    bool playing = !DevelopmentAds::Enabled() ||
                   DevelopmentAds::PlayInterstitial(PROVIDER, {[self, unit] {
                                                                   if (MopubAdsManager* m = self.Get())
                                                                       m->OnInterstitialShown(unit);
                                                               },
                                                               {},
                                                               [self, unit] {
                                                                   if (MopubAdsManager* m = self.Get())
                                                                       m->OnInterstitialDismissed(unit);
                                                               }});
    if (!playing) {
        // The SDK reports a failed show as a failed interstitial: the facade still counts it as shown.
        if (_waitInterstitialStarted) {
            _waitInterstitialStarted = false;
            RaiseInterstitial(AdsEventType::started, AdsStatus::fail);
        }
        ReleaseInterstitialCallback();
    }
}

void MopubAdsManager::StopStartBanner(bool stop) {
    SdkCall(stop ? "HideBanner" : "ShowBanner", GetBannerAdUnit());
    if (stop) DevelopmentAds::HideBanner();
    else DevelopmentAds::ShowBanner();
}

void MopubAdsManager::LoadRewarded() { SdkCall("RequestRewardedVideo", FirstUnit(GetRewardedAdUnits())); }
void MopubAdsManager::LoadInterstitial() { SdkCall("RequestInterstitialAd", FirstUnit(GetIntestitialAdUnits())); }
void MopubAdsManager::LoadBanner() { SdkCall("RequestBanner", GetBannerAdUnit()); }

// Ends a show for both dismissal and failure. The flag is lowered before the callbacks run, so a
// second dismissal during them is ignored.
void MopubAdsManager::ReleaseInterstitialCallback() {
    _interstitialOnScreen = false;
    OnInterstitialShownCallback.Invoke();
    OnInterstitialShownCallback.RemoveAllListeners();
}

// ---- SDK callbacks ----

void MopubAdsManager::OnRewardedVideoLoaded(const std::string&) {
    _rewardedLoaded = true;
    // A successful load also cancels a retry still counting down.
    RewardedRetryTimer = 0.0f;
}

void MopubAdsManager::OnRewardedVideoLoadFailed(const std::string&, const std::string&) {
    _rewardedLoaded = false;
    // With the default period of 5 seconds, OnFrame loads again about 5 seconds of game time
    // later. A period of 0 leaves the timer disarmed, so no retry follows.
    RewardedRetryTimer = RewardedRetryFrequency;
}

void MopubAdsManager::OnRewardedVideoShown(const std::string&) {
    // The loaded ad is used up once shown, so this is cleared even when the started event has
    // already been raised.
    _rewardedLoaded = false;
    if (!_waitRewardedStarted) return;
    _waitRewardedStarted = false;
    RaiseRewarded(AdsEventType::started, AdsStatus::start);
}

void MopubAdsManager::OnRewardedVideoFailedToPlay(const std::string&, const std::string&) {
    // Started is reported with fail only if the ad never opened; in either case the reward
    // callback is dropped unpaid.
    if (_waitRewardedStarted) {
        _waitRewardedStarted = false;
        RaiseRewarded(AdsEventType::started, AdsStatus::fail);
    }
    WaitingForRewardedShown = false;
    OnRewardedShownCallback.RemoveAllListeners();
}

void MopubAdsManager::OnRewardedVideoReceivedReward(const std::string&) {
    if (!WaitingForRewardedShown) return;
    // Lowered first, so a repeated reward stops at the check above even while the callback is
    // running.
    WaitingForRewardedShown = false;
    RaiseRewarded(AdsEventType::watched, AdsStatus::watched);
    OnRewardedShownCallback.Invoke();
    OnRewardedShownCallback.RemoveAllListeners();
}

void MopubAdsManager::OnRewardedVideoClosed(const std::string&) {
    // After a grant the flag is already down and the list empty. Without a grant this drops the
    // unpaid callback, so that it cannot be paid by the next ad.
    WaitingForRewardedShown = false;
    _waitRewardedStarted = false;
    OnRewardedShownCallback.RemoveAllListeners();
    // The ad just closed was used up at its opening, so the next one is requested now.
    LoadRewarded();
}

void MopubAdsManager::OnInterstitialLoaded(const std::string&) {
    _interstitialLoaded = true;
    InterstitialRetryTimer = 0.0f;
}

void MopubAdsManager::OnInterstitialFailed(const std::string&, const std::string&) {
    _interstitialLoaded = false;
    InterstitialRetryTimer = InterstitialRetryFrequency;
}

void MopubAdsManager::OnInterstitialShown(const std::string&) {
    _interstitialLoaded = false;
    if (!_waitInterstitialStarted) return;
    _waitInterstitialStarted = false;
    RaiseInterstitial(AdsEventType::started, AdsStatus::start);
}

void MopubAdsManager::OnInterstitialDismissed(const std::string&) {
    // Lets one dismissal through per show: the release below takes the flag down, and a repeat
    // raises no second watched event.
    if (!_interstitialOnScreen) return;
    RaiseInterstitial(AdsEventType::watched, AdsStatus::watched);
    ReleaseInterstitialCallback();
    LoadInterstitial();
}

// The banner has no loaded flag; its two load callbacks only clear or arm the retry timer.
void MopubAdsManager::OnAdLoaded(const std::string&) { BannerRetryTimer = 0.0f; }
void MopubAdsManager::OnAdFailed(const std::string&, const std::string&) { BannerRetryTimer = BannerRetryFrequency; }

void MopubAdsManager::OnFrame() {
    const float dt = engine::Engine::Current().Time().deltaTime;
    // RunOut stands first so that the timer keeps counting even when the plugin has failed. The
    // load is then skipped, and another failed load is needed to arm the timer again.
    if (RunOut(RewardedRetryTimer, dt) && !RewardedPluginFailed) LoadRewarded();
    if (RunOut(InterstitialRetryTimer, dt) && !InterstitialPluginFailed) LoadInterstitial();
    if (RunOut(BannerRetryTimer, dt) && !BannerPluginFailed) LoadBanner();
}

void MopubAdsManager::RegisterType() {
    // Only the editor-set members are registered; the timers, flags, events and loaded state are
    // run-time values and stay out.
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
}

}  // namespace Quorlin::AppSDK::Services::Ads
