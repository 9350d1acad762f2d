/*
 * Shows rewarded and interstitial ads and turns the ad callbacks into facade events, with its
 * state in static members. A show stores the caller's callbacks, sets flags for the events still
 * owed and then starts the ad; the handlers clear a flag as they send its event, so a repeated
 * callback sends nothing more. Rewarded listeners are dropped on failure or dismissal, while the
 * interstitial callback runs on display and failed display alike. InitializeService must come
 * before loads and shows, which read their ad unit ids from its settings, and CreateReloader
 * before a failed load can be retried.
 */
#include "services/AppLovinMaxManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frame/SdkLogger.h"
#include "services/AdsReloaderSetup.h"
#include "services/AppLovinMaxAdsReloader.h"
#include "services/DevelopmentAds.h"
#include "services/QuorlinAdsManager.h"
#include "services/SdkCallRecorder.h"

namespace Quorlin::AppSDK::Services::Ads {

namespace {
const char* PROVIDER = "ApplovinMax";
// The development route reports failed displays with this code (no SDK code applies).
constexpr int DEVELOPMENT_DISPLAY_ERROR = -1;

// Empty SDK calls leave a trace for tests and diagnostics; the SDK key is never part of it.
void SdkCall(const std::string& name, const std::string& adUnitId = {}) {
    // Returning first spares building the arguments when nobody records.
    if (!SdkCallRecorder::Active()) return;
    engine::Value::Object args;
    if (!adUnitId.empty()) args.emplace_back("adUnitId", adUnitId);
    SdkCallRecorder::Note("AppLovinMaxManager." + name, std::move(args));
}
}  // namespace

// ---- readiness and shows ----

bool AppLovinMaxManager::IsRewardedVideoAvailable() { return DevelopmentAds::Enabled(); }
bool AppLovinMaxManager::IsInterstitialAvailable() { return DevelopmentAds::Enabled(); }

// A refused request returns before its callbacks are stored, so they are never run. An accepted
// one holds WaitingForRewardedShown until the ad is dismissed or fails.
void AppLovinMaxManager::ShowRewarded(std::function<void()> onRewardedShown, AdsPlacement placement,
                                      std::function<void()> onRewardedDismissed) {
    if (!IsRewardedVideoAvailable()) return;
    if (WaitingForRewardedShown) {
        // A second request would stack a second reward on the ad already on screen.
        Core::SdkLogger::Warning("AppLovinMax: a rewarded ad is already on screen; request ignored");
        return;
    }
    // The ad callbacks carry only an ad unit id, so the placement is kept here for RaiseRewarded
    // to read when they arrive.
    _currentRewardedPlacement = placement;
    if (onRewardedShown) OnRewardedShownCallback.AddListener(std::move(onRewardedShown));
    if (onRewardedDismissed) OnRewardedDismissedCallback.AddListener(std::move(onRewardedDismissed));
    // The flags have to be set before the ad is played: the handlers behind the hooks test them,
    // and a display reported while they were still false would send no started event.
    WaitingForRewardedShown = true;
    _waitForSendOnStartRewardedAds = true;
    _waitRewardedImpression = true;
    // The hooks capture this copy by value, so they stay valid after this call returns or Reset
    // replaces the settings.
    const std::string unit = _applovinMaxSettings.RewardedAdUnitID;
    SdkCall("ShowRewardedAd", unit);
    // With the development route off the first operand is already true, so PlayRewarded is not
    // called and no failure is reported.
    bool playing = !DevelopmentAds::Enabled() ||
                   DevelopmentAds::PlayRewarded(PROVIDER, {[unit] { OnRewardedAdDisplayedEvent(unit); },
                                                           [unit] { OnRewardedAdReceivedRewardEvent(unit); },
                                                           [unit] { OnRewardedAdDismissedEvent(unit); }});
    // A false result means that no hook ran, so the failure handler is called by hand; otherwise
    // the flags and listeners set above would stay behind.
    if (!playing) OnRewardedAdFailedToDisplayEvent(unit, DEVELOPMENT_DISPLAY_ERROR);
}

void AppLovinMaxManager::ShowInterstitial(std::function<void()> callback) {
    if (!IsInterstitialAvailable()) return;
    if (callback) OnInterstitialShownCallback.AddListener(std::move(callback));
    // Two events are owed from here: one for the start of the ad and one for its outcome. As in
    // ShowRewarded, they are marked before the play because the handlers test them.
    _waitForSendOnStartAdsInterstitialEvent = true;
    _waitInterstitialImpression = true;
    const std::string unit = _applovinMaxSettings.InterstitialAdUnitID;
    SdkCall("ShowInterstitial", unit);
    bool playing = !DevelopmentAds::Enabled() ||
                   DevelopmentAds::PlayInterstitial(PROVIDER, {[unit] { OnInterstitialDisplayedEvent(unit); },
                                                               {},
                                                               [unit] { OnInterstitialDismissedEvent(unit); }});
    if (!playing) InterstitialFailedToDisplayEvent(unit, DEVELOPMENT_DISPLAY_ERROR);
}

void AppLovinMaxManager::ShowBanner() {
    SdkCall("ShowBanner", _applovinMaxSettings.BannerAdUnitID);
    DevelopmentAds::ShowBanner();
}

void AppLovinMaxManager::HideBanner() {
    SdkCall("HideBanner", _applovinMaxSettings.BannerAdUnitID);
    DevelopmentAds::HideBanner();
}

// ---- set-up ----

void AppLovinMaxManager::InitializeService(const ApplovinMaxSettings& settings) {
    // The settings are copied, so later changes to the caller's object have no effect here.
    _applovinMaxSettings = settings;
    // The key goes to the SDK's initialisation only; the trace says whether one was given, not what it is.
    if (SdkCallRecorder::Active())
        SdkCallRecorder::Note("AppLovinMaxManager.InitializeSdk", {{"hasSdkKey", !settings.SDKKey.empty()}});
}

void AppLovinMaxManager::CreateReloader() {
    // Repeated calls keep the reloader already held, so its object is neither searched for nor
    // renamed again.
    if (_adsReloader) return;
    _adsReloader = engine::Ref<AppLovinMaxAdsReloader>(
        FindOrCreatePersistentReloader<AppLovinMaxAdsReloader>(ADSRELOADER_OBJECT_NAME));
}

// The result may be null, for example before CreateReloader or after Reset; the load-failure
// handlers test it and then skip the retry.
AppLovinMaxAdsReloader* AppLovinMaxManager::Reloader() { return _adsReloader.Get(); }

void AppLovinMaxManager::PreloadAds() {
    InitializeRewardedAds();
    InitializeInterstitialAds();
    InitializeBannerAds();
}

void AppLovinMaxManager::InitializeRewardedAds() { LoadRewardedAd(); }
void AppLovinMaxManager::InitializeInterstitialAds() { LoadInterstitial(); }
void AppLovinMaxManager::InitializeBannerAds() { SdkCall("CreateBanner", _applovinMaxSettings.BannerAdUnitID); }
void AppLovinMaxManager::LoadRewardedAd() { SdkCall("LoadRewardedAd", _applovinMaxSettings.RewardedAdUnitID); }
void AppLovinMaxManager::LoadInterstitial() { SdkCall("LoadInterstitial", _applovinMaxSettings.InterstitialAdUnitID); }

// The clamp comes before the shift, which keeps the shift count within 0 to 6 whatever the
// attempt. Attempt 0 gives 1 s, attempt 3 gives 8 s, and attempts 6 and 10 both give 64 s.
float AppLovinMaxManager::RetryDelaySec(int attempt) { return static_cast<float>(1 << std::clamp(attempt, 0, 6)); }

// ---- helpers ----

void AppLovinMaxManager::RaiseRewarded(AdsEventType eventType, AdsStatus status) {
    QuorlinAdsManager::InvokeAdsEvent(eventType, AdsType::rewarded, _currentRewardedPlacement, status);
}

void AppLovinMaxManager::RaiseInterstitial(AdsEventType eventType, AdsStatus status) {
    // ShowInterstitial takes no placement, so interstitial events carry this fixed one.
    QuorlinAdsManager::InvokeAdsEvent(eventType, AdsType::interstitial, AdsPlacement::after_level, status);
}

// Drops both rewarded callbacks without running them; a handler that owes one of them a call must
// invoke it before coming here.
void AppLovinMaxManager::ReleaseRewardedCallbacks() {
    // A reward callback left behind would pay out again with the next ad.
    OnRewardedShownCallback.RemoveAllListeners();
    OnRewardedDismissedCallback.RemoveAllListeners();
}

// Runs the callback and then forgets it, so a later display or failure report finds an empty event
// and does not run it twice.
void AppLovinMaxManager::ReleaseInterstitialCallback() {
    OnInterstitialShownCallback.Invoke();
    OnInterstitialShownCallback.RemoveAllListeners();
}

// ---- SDK callbacks: rewarded ----

void AppLovinMaxManager::OnRewardedAdLoadedEvent(const std::string&) { _rewardedRetryAttempt = 0; }

// The counter goes up before the delay is worked out, so the first failure waits 2 s, the second 4
// s, and the sixth and later ones 64 s. A successful load sets it back to 0.
void AppLovinMaxManager::OnRewardedAdFailedEvent(const std::string&, int) {
    _waitRewardedImpression = false;
    WaitingForRewardedShown = false;
    _rewardedRetryAttempt += 1;
    if (AppLovinMaxAdsReloader* reloader = Reloader())
        reloader->TryReloadRewardedAds(RetryDelaySec(_rewardedRetryAttempt));
}

// The started event is sent as failed only if no display was reported before. The callbacks are
// dropped without being run, so a failed display pays no reward.
void AppLovinMaxManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
    _waitRewardedImpression = false;
    if (_waitForSendOnStartRewardedAds) {
        _waitForSendOnStartRewardedAds = false;
        RaiseRewarded(AdsEventType::started, AdsStatus::fail);
    }
    WaitingForRewardedShown = false;
    ReleaseRewardedCallbacks();
}

void AppLovinMaxManager::OnRewardedAdDisplayedEvent(const std::string&) {
    if (!_waitForSendOnStartRewardedAds) return;
    _waitForSendOnStartRewardedAds = false;
    RaiseRewarded(AdsEventType::started, AdsStatus::start);
}

// A click uses up the watched event owed for this ad: further clicks send nothing, and a dismissal
// after it does not report canceled.
void AppLovinMaxManager::OnRewardedAdClickedEvent(const std::string&) {
    if (!_waitRewardedImpression) return;
    _waitRewardedImpression = false;
    RaiseRewarded(AdsEventType::watched, AdsStatus::clicked);
}

void AppLovinMaxManager::OnRewardedAdReceivedRewardEvent(const std::string&) {
    // Only an ad this adapter put on screen pays, and only once.
    if (!WaitingForRewardedShown) return;
    // Emptying the event makes a second grant run nothing. WaitingForRewardedShown stays set until
    // the ad closes, so a reward callback that asks for another rewarded ad is refused by
    // ShowRewarded.
    OnRewardedShownCallback.Invoke();
    OnRewardedShownCallback.RemoveAllListeners();
}

void AppLovinMaxManager::OnRewardedAdDismissedEvent(const std::string&) {
    if (_waitRewardedImpression) {
        _waitRewardedImpression = false;
        RaiseRewarded(AdsEventType::watched, AdsStatus::canceled);
        OnRewardedDismissedCallback.Invoke();
    }
    // Also after a click (no watched event owed): callbacks left behind would fire for the next ad.
    ReleaseRewardedCallbacks();
    // Cleared last: a dismissed callback that calls ShowRewarded is still refused, so the release
    // above cannot throw away callbacks that belong to a new ad.
    WaitingForRewardedShown = false;
}

// ---- SDK callbacks: banner and interstitial ----

void AppLovinMaxManager::OnBannerAdLoadedEvent(const std::string&) {
    QuorlinAdsManager::InvokeAdsEvent(AdsEventType::watched, AdsType::banner, AdsPlacement::banner, AdsStatus::watched);
}

void AppLovinMaxManager::OnInterstitialLoadedEvent(const std::string&) { _interstitialRetryAttempt = 0; }

// Interstitial failures have their own counter, so failing rewarded loads do not lengthen this
// delay.
void AppLovinMaxManager::OnInterstitialFailedEvent(const std::string&, int) {
    _waitInterstitialImpression = false;
    _interstitialRetryAttempt += 1;
    if (AppLovinMaxAdsReloader* reloader = Reloader())
        reloader->TryReloadInterstitialAds(RetryDelaySec(_interstitialRetryAttempt));
}

void AppLovinMaxManager::InterstitialFailedToDisplayEvent(const std::string&, int) {
    _waitInterstitialImpression = false;
    if (_waitForSendOnStartAdsInterstitialEvent) {
        _waitForSendOnStartAdsInterstitialEvent = false;
        RaiseInterstitial(AdsEventType::started, AdsStatus::fail);
    }
    // The facade counts a failed display as shown, so the player is not asked again at once.
    ReleaseInterstitialCallback();
}

// The display settles both owed events, watched first and started second, and then runs the
// caller's callback without waiting for the ad to close. A click or dismissal that follows finds
// no watched event owed.
void AppLovinMaxManager::OnInterstitialDisplayedEvent(const std::string&) {
    if (_waitInterstitialImpression) {
        _waitInterstitialImpression = false;
        RaiseInterstitial(AdsEventType::watched, AdsStatus::watched);
    }
    if (_waitForSendOnStartAdsInterstitialEvent) {
        _waitForSendOnStartAdsInterstitialEvent = false;
        RaiseInterstitial(AdsEventType::started, AdsStatus::start);
    }
    ReleaseInterstitialCallback();
}

void AppLovinMaxManager::OnInterstitialClickedEvent(const std::string&) {
    if (!_waitInterstitialImpression) return;
    _waitInterstitialImpression = false;
    RaiseInterstitial(AdsEventType::watched, AdsStatus::clicked);
}

void AppLovinMaxManager::OnInterstitialDismissedEvent(const std::string&) {
    // Still set only when neither a display nor a click was reported for this ad; the dismissal
    // then settles the event as canceled.
    if (_waitInterstitialImpression) {
        _waitInterstitialImpression = false;
        RaiseInterstitial(AdsEventType::watched, AdsStatus::canceled);
    }
    // The next transition should find one ready.
    LoadInterstitial();
}

// Listeners are removed without being run. Only the reference to the reloader is given up, its
// object is not destroyed here, and a later CreateReloader searches the scene again before making
// a new one.
void AppLovinMaxManager::Reset() {
    _applovinMaxSettings = ApplovinMaxSettings{};
    _rewardedRetryAttempt = _interstitialRetryAttempt = 0;
    _adsReloader = {};
    _currentRewardedPlacement = AdsPlacement::none;
    _waitForSendOnStartRewardedAds = _waitForSendOnStartAdsInterstitialEvent = false;
    _waitRewardedImpression = _waitInterstitialImpression = false;
    WaitingForRewardedShown = false;
    OnRewardedShownCallback.RemoveAllListeners();
    OnRewardedDismissedCallback.RemoveAllListeners();
    OnInterstitialShownCallback.RemoveAllListeners();
}

}  // namespace Quorlin::AppSDK::Services::Ads
