/*
 * Routes each ad request to the adapter of the provider that the current configuration names.
 * InitializeAds records the launch time and the two delays in one shared State, then asks for the
 * banner. ShowInterstitial tests that State, counts the transition and hands the adapter
 * OnShowInterstitialAdsSuccess, which closes the loop by clearing the counter and restarting the
 * clock. Rewarded requests skip this gate: they raise an availability event and go straight to the
 * adapter. GameStart has to run before the first interstitial request, because launchTime is 0
 * until then and the launch delay would count from the clock's zero.
 */
#include "services/QuorlinAdsManager.h"

#include "engine/core/Log.h"

#include "engine/core/Engine.h"
#include "engine/device/Network.h"
#include "frame/CommonGameConfig.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/RunningGame.h"
#include "frame/SdkLogger.h"
#include "services/AppLovinMaxManager.h"
#include "services/DevelopmentAds.h"
#include "services/HalvaneWrapper.h"
#include "services/IronSourceAdsManager.h"
#include "services/MoPubService.h"
#include "services/MopubAdsManager.h"
#include "services/ServicesEnumTexts.h"
#include "services/YandexAppMetricaService.h"

namespace Quorlin::AppSDK::Services::Ads {

using Casual::SDK::CommonGameConfig;

namespace {

// The initial values hold until InterstitialSetup replaces the delays, and Reset brings them back
// by assigning a fresh State.
struct State {
    int delayAfterAppLaunch = 30;            // seconds
    int delayAfterLastInterstitialAds = 30;  // seconds
    double launchTime = 0;                   // unscaled seconds
    double lastInterstitialShowTime = 0;     // unscaled seconds
    // Selects which of the two delays CheckTimeForShowInterstitialAds applies; once set, it stays
    // set until Reset.
    bool firstInterstitialDisplayed = false;
    int interstitialCounter = 0;
};

// The function-local static is built on first use, so a caller does not depend on the order in
// which globals are initialised. The reference lets callers write through it.
State& S() {
    static State state;
    return state;
}

// Unscaled seconds since start; 0 without a running engine, so a call from teardown cannot throw.
double Now() { return engine::Engine::HasCurrent() ? engine::Engine::Current().Time().unscaledTime : 0.0; }

// The first source that exists wins: the running game, then the active cohort's main preset, then
// the defaults. Use the reference at once rather than keeping it, since a later call may return a
// different object.
const CommonGameConfig& Config() {
    if (const CommonGameConfig* running = Casual::SDK::RunningGame::ActiveConfig()) return *running;
    const auto& cohort = QuorlinAbTestManager::ActiveCohort;
    if (cohort && cohort->MainPreset) return *cohort->MainPreset;
    static const CommonGameConfig DEFAULTS{};
    return DEFAULTS;
}

AdsStatus ReadyStatus(bool ready) { return ready ? AdsStatus::success : AdsStatus::not_available; }

}  // namespace

AdsProvider QuorlinAdsManager::CurrentProvider() { return Config().CurrentAdsProvider; }

// ---- start-up ----

void QuorlinAdsManager::InitializeAds(int delayAfterAppLaunch, int delayAfterLastAds,
                                      int maxGamesBetweenInterstitialAds) {
    // Launch time, ad listeners and delays are in place before the banner call reaches an adapter.
    GameStart();
    InterstitialSetup(delayAfterAppLaunch, delayAfterLastAds, maxGamesBetweenInterstitialAds);
    ShowBanner(nullptr);
}

void QuorlinAdsManager::GameStart() {
    S().launchTime = Now();
    YandexAppMetricaService::SubscribeObAdsEvents();
}

void QuorlinAdsManager::InterstitialSetup(int delayAfterAppLaunch, int delayAfterLastAds,
                                          int maxGamesBetweenInterstitialAds) {
    // The delays are stored whichever provider is current. The games limit is not stored: it goes
    // only to Halvane, while the other providers are paced by InterstitialsFrequencyInLevels from
    // the configuration.
    S().delayAfterAppLaunch = delayAfterAppLaunch;
    S().delayAfterLastInterstitialAds = delayAfterLastAds;
    // The publisher SDK applies its own interstitial timing.
    if (CurrentProvider() == AdsProvider::Halvane)
        HalvaneWrapper::SetInterstitialAdsDisplayConditions(delayAfterAppLaunch, delayAfterLastAds,
                                                            maxGamesBetweenInterstitialAds);
}

// ---- banner ----

void QuorlinAdsManager::ShowBanner(std::function<void()> callback) {
    switch (CurrentProvider()) {
        // One adapter call covers both directions: false here shows the banner, and HideBanner
        // passes true.
        case AdsProvider::IronSource: IronSourceAdsManager::StopStartBanner(false); break;
        case AdsProvider::MoPub: MoPubService::ShowBanner(); break;
        case AdsProvider::Halvane: HalvaneWrapper::ShowBanner(); break;
        case AdsProvider::ApplovinMax: AppLovinMaxManager::ShowBanner(); break;
        case AdsProvider::NoAds:
            // InitializeAds passes nullptr, and calling an empty std::function would throw.
            if (callback) callback();
            break;
    }
}

void QuorlinAdsManager::HideBanner() {
    switch (CurrentProvider()) {
        case AdsProvider::IronSource: IronSourceAdsManager::StopStartBanner(true); break;
        case AdsProvider::MoPub: MoPubService::HideBanner(); break;
        case AdsProvider::Halvane: HalvaneWrapper::HideBanner(); break;
        case AdsProvider::ApplovinMax: AppLovinMaxManager::HideBanner(); break;
        case AdsProvider::NoAds: break;
    }
}

// ---- readiness ----

bool QuorlinAdsManager::RewardedAdsIsAvailable() {
    switch (CurrentProvider()) {
        case AdsProvider::IronSource: return IronSourceAdsManager::RewardedReady();
        case AdsProvider::MoPub: {
            // The instance may be null, which counts as not ready; the banner calls go through
            // MoPubService and do not need it.
            MopubAdsManager* mopub = MopubAdsManager::Instance();
            return mopub && mopub->RewardedReady();
        }
        case AdsProvider::Halvane: return HalvaneWrapper::IsRewardedVideoAvailable();
        case AdsProvider::ApplovinMax: return AppLovinMaxManager::IsRewardedVideoAvailable();
        case AdsProvider::NoAds: return false;
    }
    // Reached only for a value outside the listed providers, which is treated as having no ad
    // ready.
    return false;
}

bool QuorlinAdsManager::InterstitialAdsIsAvailable() {
    switch (CurrentProvider()) {
        case AdsProvider::IronSource: return IronSourceAdsManager::InterstitialReady();
        case AdsProvider::MoPub: {
            MopubAdsManager* mopub = MopubAdsManager::Instance();
            return mopub && mopub->InterstitialReady();
        }
        case AdsProvider::Halvane: return HalvaneWrapper::IsInterstitialAvailable();
        case AdsProvider::ApplovinMax: return AppLovinMaxManager::IsInterstitialAvailable();
        case AdsProvider::NoAds: return false;
    }
    return false;
}

AdsStatus QuorlinAdsManager::RewardedAdsAvailability() { return ReadyStatus(RewardedAdsIsAvailable()); }

AdsStatus QuorlinAdsManager::InterstitialAdsPluginAvailability() { return ReadyStatus(InterstitialAdsIsAvailable()); }

// ---- rewarded ----

void QuorlinAdsManager::ShowRewarded(std::function<void()> OnRewardedShown, AdsPlacement placement,
                                     std::function<void()> onRewardedDismissed) {
    // Sent before the adapter is called, so listeners get the readiness as it was at the moment of
    // the request. The result is only reported and does not stop the request below.
    InvokeAdsEvent(AdsEventType::availability, AdsType::rewarded, placement, RewardedAdsAvailability());
    // No readiness check and no time-out: an adapter with nothing to show simply never calls back.
    switch (CurrentProvider()) {
        case AdsProvider::IronSource: IronSourceAdsManager::ShowRewarded(std::move(OnRewardedShown)); break;
        case AdsProvider::MoPub:
            if (MopubAdsManager* mopub = MopubAdsManager::Instance()) mopub->ShowRewarded(std::move(OnRewardedShown));
            break;
        case AdsProvider::Halvane: HalvaneWrapper::ShowRewarded(std::move(OnRewardedShown)); break;
        case AdsProvider::ApplovinMax:
            // This is the only adapter that receives the placement and onRewardedDismissed; with
            // the others the dismissal callback is dropped without running, so callers cannot rely
            // on it.
            AppLovinMaxManager::ShowRewarded(std::move(OnRewardedShown), placement, std::move(onRewardedDismissed));
            break;
        case AdsProvider::NoAds: break;
    }
}

// ---- interstitial ----

void QuorlinAdsManager::ShowInterstitial() {
    // Every request is logged, shown or not, so a run's trace tells requests from the ads that followed.
    engine::Log::Info("Interstitial requested");
    // Read once, so that the early Halvane branch and the switch below act on the same provider.
    AdsProvider provider = CurrentProvider();
    if (provider == AdsProvider::Halvane) {
        // The publisher SDK keeps its own timing; the facade's counter and clock are not used.
        if (HalvaneWrapper::IsInterstitialAvailable() && InterstitialAdsIsEnabled())
            HalvaneWrapper::ShowInterstitial(&QuorlinAdsManager::OnShowInterstitialAdsSuccess);
        return;
    }
    // A transition that fails the enabled or timing test is not counted.
    if (!InterstitialAdsIsEnabled() || !CheckTimeForShowInterstitialAds()) return;
    S().interstitialCounter += 1;
    // With a frequency of 3, counted transitions 1 and 2 return here and the third reaches the
    // adapter. If no ad is shown, the next one makes the counter 4, which passes too. A frequency
    // of 1 or less lets every counted transition through.
    if (S().interstitialCounter < Config().InterstitialsFrequencyInLevels) return;
    switch (provider) {
        case AdsProvider::IronSource:
            IronSourceAdsManager::ShowInterstitial(&QuorlinAdsManager::OnShowInterstitialAdsSuccess);
            break;
        case AdsProvider::MoPub:
            if (MopubAdsManager* mopub = MopubAdsManager::Instance())
                mopub->ShowInterstitial(&QuorlinAdsManager::OnShowInterstitialAdsSuccess);
            break;
        case AdsProvider::ApplovinMax:
            AppLovinMaxManager::ShowInterstitial(&QuorlinAdsManager::OnShowInterstitialAdsSuccess);
            break;
        // Halvane has already returned above, and NoAds shows nothing although its transitions are
        // counted.
        case AdsProvider::Halvane:
        case AdsProvider::NoAds: break;
    }
}

bool QuorlinAdsManager::InterstitialAdsIsEnabled() { return Config().InterstitialsEnabled; }

// Before the first shown interstitial the launch delay decides alone; afterwards only the time
// since the last stamp matters.
bool QuorlinAdsManager::CheckTimeForShowInterstitialAds() {
    const State& s = S();
    double now = Now();
    // The comparison is strict: with launch at 5 and a delay of 30, a request at exactly 35 fails
    // and one at 35.1 passes.
    if (!s.firstInterstitialDisplayed) return now - s.launchTime > static_cast<double>(s.delayAfterAppLaunch);
    // Here the limit itself is enough: after a stamp at 100 with a delay of 30, a request at 130
    // passes.
    return now - s.lastInterstitialShowTime >= static_cast<double>(s.delayAfterLastInterstitialAds);
}

void QuorlinAdsManager::OnShowInterstitialAdsSuccess() {
    // The only place the counter resets: an adapter that showed nothing leaves it at the threshold, so
    // the next timely transition tries again.
    S().interstitialCounter = 0;
    InterstitialAdsWasShown(AdsPlacement::after_level);
}

// Called on its own, this restarts the delay but leaves the transition counter as it is;
// OnShowInterstitialAdsSuccess does both.
void QuorlinAdsManager::InterstitialAdsWasShown(AdsPlacement placement) {
    (void)placement;
    S().firstInterstitialDisplayed = true;
    S().lastInterstitialShowTime = Now();
}

// Moves only the time stamp. Once an interstitial has been shown, a call at 200 with a delay of 30
// holds the next one back until 230. Before that the launch delay still applies and the stamp is
// not read.
void QuorlinAdsManager::SaveInterstitialTimeAfterRewarded() { S().lastInterstitialShowTime = Now(); }

// ---- events ----

void QuorlinAdsManager::InvokeAdsEvent(AdsEventType eventType, AdsType adsType, AdsPlacement placement,
                                       AdsStatus status) {
    AdsEventParams params;
    params.AdType = adsType;
    params.Placement = placement;
    params.Result = status;
    params.Connection = engine::Network::IsReachable();
    // Stays null for an event type outside the three cases, and nothing is raised then.
    AdsEvent* event = nullptr;
    switch (eventType) {
        case AdsEventType::watched: event = &OnAdsWatch; break;
        case AdsEventType::started: event = &OnAdsStarted; break;
        case AdsEventType::availability: event = &OnAdsAvailable; break;
    }
    if (!event) return;
    event->Invoke(params, [eventType](const std::exception& e) {
        Core::SdkLogger::Exception("Critical error invoke " + ToString(eventType), e);
    });
}

void QuorlinAdsManager::SendAdsEvent(AdsEventType eventType, AdsType adsType, AdsPlacement placement,
                                     AdsStatus status) {
    InvokeAdsEvent(eventType, adsType, placement, status);
}

// ---- cross promotion and the development ad screens ----

void QuorlinAdsManager::ShowCrossPromo() {
    // Cross promotion exists only on the Halvane path; with another provider the call does
    // nothing.
    if (CurrentProvider() == AdsProvider::Halvane) HalvaneWrapper::ShowCrossPromo();
}

void QuorlinAdsManager::HideCrossPromo() {
    if (CurrentProvider() == AdsProvider::Halvane) HalvaneWrapper::HideCrossPromo();
}

void QuorlinAdsManager::CreateFakeEditorAds() {
    // The development ad screens are reached through the development route instead (SetDevelopmentAds).
}

void QuorlinAdsManager::SetDevelopmentAds(bool enabled) { DevelopmentAds::SetEnabled(enabled); }

bool QuorlinAdsManager::DevelopmentAdsEnabled() { return DevelopmentAds::Enabled(); }

int QuorlinAdsManager::InterstitialCounter() { return S().interstitialCounter; }

void QuorlinAdsManager::Reset() {
    // This also drops the configured delays and the launch time, so InitializeAds has to run again
    // before the timing reflects a new run.
    S() = State{};
    OnAdsAvailable.RemoveAllListeners();
    OnAdsStarted.RemoveAllListeners();
    OnAdsWatch.RemoveAllListeners();
    // Belongs with the removals above, which also drop the ad listeners attached by GameStart.
    YandexAppMetricaService::ResetSubscription();
    // The static adapters' bookkeeping belongs to the run too (the scene adapter goes with its scene).
    IronSourceAdsManager::Reset();
    AppLovinMaxManager::Reset();
    // Only the display-failure switch is cleared here; Reset makes no SetEnabled call of its own.
    DevelopmentAds::SetFailDisplay(false);
}

}  // namespace Quorlin::AppSDK::Services::Ads
