/*
 * Runs the IronSource side of the ad facade: it checks readiness, starts ads, and answers the ad
 * callbacks with facade events and the caller's stored callback. WaitingForRewardedShown and
 * _interstitialOnScreen mark an ad in progress and make late or repeated reports harmless, while
 * the two started flags limit the started event to one per ad. The interstitial callback runs when
 * the ad closes or fails to display, and the rewarded one only on a grant. InitializeService
 * creates the reloader before it asks for loads, since failed banner and interstitial loads are
 * handed to it.
 */
#include "services/IronSourceAdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frame/SdkLogger.h"
#include "services/AdsReloaderSetup.h"
#include "services/DevelopmentAds.h"
#include "services/IronSourceAdsReloader.h"
#include "services/QuorlinAdsManager.h"
#include "services/SdkCallRecorder.h"

namespace Quorlin::AppSDK::Services::Ads {

namespace {
const char* PROVIDER = "IronSource";
// Passed to the show-failed handlers, which ignore the value.
constexpr int DEVELOPMENT_DISPLAY_ERROR = -1;

void SdkCall(const std::string& name, engine::Value::Object args = {}) {
    if (SdkCallRecorder::Active()) SdkCallRecorder::Note("IronSourceAdsManager." + name, std::move(args));
}

// ShowRewarded takes no placement here, so rewarded events are sent with none.
void RaiseRewarded(AdsEventType type, AdsStatus status) {
    QuorlinAdsManager::InvokeAdsEvent(type, AdsType::rewarded, AdsPlacement::none, status);
}

void RaiseInterstitial(AdsEventType type, AdsStatus status) {
    QuorlinAdsManager::InvokeAdsEvent(type, AdsType::interstitial, AdsPlacement::after_level, status);
}
}  // namespace

// ---- readiness and shows ----

bool IronSourceAdsManager::RewardedReady() {
    // The failure flag outranks both sources of readiness: while it is set, even the development
    // route gets no rewarded ad.
    return !RewardedPluginFailed && (GetRewardedStatus() || DevelopmentAds::Enabled());
}

bool IronSourceAdsManager::InterstitialReady() {
    return !InterstitialPluginFailed && (GetInterstitialStatus() || DevelopmentAds::Enabled());
}

void IronSourceAdsManager::ShowRewarded(std::function<void()> callback) {
    if (!RewardedReady()) return;
    if (WaitingForRewardedShown) {
        Core::SdkLogger::Warning("IronSource: a rewarded ad is already on screen; request ignored");
        return;
    }
    if (callback) OnRewardedShownCallback.AddListener(std::move(callback));
    // Both flags must be up before the ad is played, because the opened and rewarded handlers
    // ignore reports that arrive while they are down.
    WaitingForRewardedShown = true;
    _waitRewardedStarted = true;
    SdkCall("ShowRewardedVideo");
    // PlayRewarded returns false without running a hook, so the failure handler is called here to
    // clear the flags and drop the callback. With the route off, nothing is played and the state
    // waits for the ad callbacks.
    if (DevelopmentAds::Enabled() &&
        !DevelopmentAds::PlayRewarded(PROVIDER,
                                      {&OnRewardedVideoAdOpened, &OnRewardedVideoAdRewarded, &OnRewardedVideoAdClosed}))
        OnRewardedVideoAdShowFailed(DEVELOPMENT_DISPLAY_ERROR);
}

void IronSourceAdsManager::ShowInterstitial(std::function<void()> callback) {
    if (!InterstitialReady()) return;
    if (_interstitialOnScreen) return;  // the one on screen releases its own callback
    if (callback) OnInterstitialShownCallback.AddListener(std::move(callback));
    // Set before the play: the failed and closed handlers return at once while this is false, and
    // the callback stored above would then not be released.
    _interstitialOnScreen = true;
    _waitInterstitialStarted = true;
    SdkCall("ShowInterstitial");
    if (DevelopmentAds::Enabled() &&
        !DevelopmentAds::PlayInterstitial(PROVIDER, {&OnInterstitialAdShowSucceeded, {}, &OnInterstitialAdClosed}))
        OnInterstitialAdShowFailed(DEVELOPMENT_DISPLAY_ERROR);
}

void IronSourceAdsManager::StopStartBanner(bool stop) {
    // Remembered as well as applied, because a banner that finishes loading later checks it in
    // OnBannerAdLoaded.
    _bannerHidden = stop;
    SdkCall(stop ? "HideBanner" : "DisplayBanner");
    if (stop) DevelopmentAds::HideBanner();
    else DevelopmentAds::ShowBanner();
}

// ---- set-up and SDK calls ----

void IronSourceAdsManager::InitializeService(const std::string& appKey, bool isDebug, float bannerRetryFrequency,
                                             float interstitialRetryFrequency, bool preloaderSceneEnabled) {
    DebugEnabled = isDebug;
    _bannerRetryFrequency = bannerRetryFrequency;
    _interstitialRetryFrequency = interstitialRetryFrequency;
    // The trace records whether a key was given, not the key itself.
    SdkCall("Init", {{"hasAppKey", !appKey.empty()}, {"preloaderSceneEnabled", preloaderSceneEnabled}});
    // Comes before the loads below so that a load that fails already has a reloader to retry
    // through.
    CreateReloader();
    _initialized = true;
    LoadBanner();
    LoadInterstitial();
}

void IronSourceAdsManager::CreateReloader() {
    if (_adsReloader) return;
    _adsReloader = engine::Ref<IronSourceAdsReloader>(
        FindOrCreatePersistentReloader<IronSourceAdsReloader>(ADSRELOADER_OBJECT_NAME));
}

IronSourceAdsReloader* IronSourceAdsManager::Reloader() { return _adsReloader.Get(); }

void IronSourceAdsManager::SetConsent(bool status) { SdkCall("SetConsent", {{"status", status}}); }
void IronSourceAdsManager::ApplicationOnPaused(bool onPaused) { SdkCall("OnApplicationPause", {{"paused", onPaused}}); }
void IronSourceAdsManager::LoadBanner() { SdkCall("LoadBanner"); }
void IronSourceAdsManager::LoadInterstitial() { SdkCall("LoadInterstitial"); }

// Ends the interstitial for both outcomes, closed and failed. Clearing the flag turns a repeated
// close or failure report into a no-op, and emptying the event keeps this callback from running
// again for the next ad.
void IronSourceAdsManager::ReleaseInterstitialCallback() {
    _interstitialOnScreen = false;
    OnInterstitialShownCallback.Invoke();
    OnInterstitialShownCallback.RemoveAllListeners();
}

// ---- SDK callbacks ----

void IronSourceAdsManager::OnRewardedVideoAdOpened() {
    if (!_waitRewardedStarted) return;
    _waitRewardedStarted = false;
    RaiseRewarded(AdsEventType::started, AdsStatus::start);
}

void IronSourceAdsManager::OnRewardedVideoAdRewarded() {
    if (!WaitingForRewardedShown) return;  // late or duplicated grants pay nothing
    // Cleared before the event and the callback, so a second grant stops at the check above and
    // neither reports nor pays again.
    WaitingForRewardedShown = false;
    RaiseRewarded(AdsEventType::watched, AdsStatus::watched);
    OnRewardedShownCallback.Invoke();
    OnRewardedShownCallback.RemoveAllListeners();
}

// A failure after the ad had opened sends no second started event. The stored callback is dropped
// unpaid in either case.
void IronSourceAdsManager::OnRewardedVideoAdShowFailed(int) {
    if (_waitRewardedStarted) {
        _waitRewardedStarted = false;
        RaiseRewarded(AdsEventType::started, AdsStatus::fail);
    }
    WaitingForRewardedShown = false;
    OnRewardedShownCallback.RemoveAllListeners();
}

void IronSourceAdsManager::OnRewardedVideoAdClosed() {
    // Closed before the grant: nothing is paid, and the callback must not pay for the next ad.
    WaitingForRewardedShown = false;
    // An opened report that arrives after the close then raises nothing.
    _waitRewardedStarted = false;
    OnRewardedShownCallback.RemoveAllListeners();
}

void IronSourceAdsManager::OnInterstitialAdReady() {}

// No failure count is kept here, so the reloader gets none; without a reloader the retry is
// skipped.
void IronSourceAdsManager::OnInterstitialAdLoadFailed(int) {
    if (IronSourceAdsReloader* reloader = Reloader()) reloader->InterstitialRetry();
}

// Only reports the start. The caller's callback stays stored until the ad closes or fails.
void IronSourceAdsManager::OnInterstitialAdShowSucceeded() {
    if (!_waitInterstitialStarted) return;
    _waitInterstitialStarted = false;
    RaiseInterstitial(AdsEventType::started, AdsStatus::start);
}

// The guard also covers the reload: a repeated failure report does not ask for another
// interstitial.
void IronSourceAdsManager::OnInterstitialAdShowFailed(int) {
    if (!_interstitialOnScreen) return;
    if (_waitInterstitialStarted) {
        _waitInterstitialStarted = false;
        RaiseInterstitial(AdsEventType::started, AdsStatus::fail);
    }
    // Counted by the facade as shown, as with the other adapters; a fresh one is loaded for next time.
    ReleaseInterstitialCallback();
    LoadInterstitial();
}

void IronSourceAdsManager::OnInterstitialAdClosed() {
    if (!_interstitialOnScreen) return;  // a duplicated close
    // The watched event goes out before the caller's callback runs, so whatever the callback does
    // comes after it in the event order.
    RaiseInterstitial(AdsEventType::watched, AdsStatus::watched);
    ReleaseInterstitialCallback();
    LoadInterstitial();
}

void IronSourceAdsManager::OnBannerAdLoaded() {
    _bannerReady = true;
    // The banner may have been stopped while it was loading: after StopStartBanner(true), the
    // finished load asks for the hide again.
    if (_bannerHidden) SdkCall("HideBanner");
}

void IronSourceAdsManager::OnBannerAdLoadFailed(int) {
    _bannerReady = false;
    if (IronSourceAdsReloader* reloader = Reloader()) reloader->BannerRetry();
}

// Callbacks are dropped without being run. The reloader is only let go, not destroyed, and the
// next InitializeService looks for one again through CreateReloader.
void IronSourceAdsManager::Reset() {
    DebugEnabled = InterstitialPluginFailed = RewardedPluginFailed = BannerPluginFailed = false;
    WaitingForRewardedShown = false;
    OnRewardedShownCallback.RemoveAllListeners();
    OnInterstitialShownCallback.RemoveAllListeners();
    _initialized = _bannerReady = _bannerHidden = false;
    _bannerRetryFrequency = _interstitialRetryFrequency = 0.0f;
    _adsReloader = {};
    _waitRewardedStarted = _waitInterstitialStarted = _interstitialOnScreen = false;
}

}  // namespace Quorlin::AppSDK::Services::Ads
