// The three ad provider adapters driven through their SDK callbacks, as an SDK (or the development
// route) would call them: retry delays, owed events sent once, callbacks released once.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/AdsFixture.h"
#include "services/AppLovinMaxAdsReloader.h"
#include "services/AppLovinMaxManager.h"
#include "services/DevelopmentAds.h"
#include "services/IronSourceAdsManager.h"
#include "services/IronSourceAdsReloader.h"
#include "services/MopubAdsManager.h"
#include "services/SdkCallRecorder.h"

namespace servicestest {
namespace {

using Quorlin::AppSDK::Services::SdkCallRecorder;
using AL = AppLovinMaxManager;
using IS = IronSourceAdsManager;

// Calls the AppLovin, IronSource and MoPub adapters' callbacks directly and checks what comes out:
// SDK calls in the recorder, ad events in the fixture's list, and the game's own reward and shown
// callbacks. A show request makes the adapter owe a started event, a watched event and a callback,
// and each may be paid out once, whatever the order or number of SDK callbacks that follow. Where
// the development route is on, the show call itself already triggers some of those callbacks, so
// the ones made by hand afterwards act as duplicates. Retry delays are measured by running frames
// until the next load call is recorded.
class AdaptersTest : public AdsFixture {
protected:
    int CountCalls(const std::string& name) const {
        auto names = calls.Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Game seconds until the named SDK call next appears (quarter-second frames, exact in binary and
    // below the engine's longest frame), or -1 within `limit`.
    double SecondsUntil(const std::string& name, double limit = 200.0) {
        // Taken before the first frame, so earlier calls with the same name are not mistaken for
        // the retry.
        const int before = CountCalls(name);
        const double start = eng.Time().time;
        while (eng.Time().time - start < limit) {
            eng.Frame(0.25f);
            if (CountCalls(name) > before) return eng.Time().time - start;
        }
        return -1;
    }
    // Results of one event type in the order they were raised, so a comparison with a list checks
    // content, order and count together.
    std::vector<AdsStatus> Statuses(AdsEventType type) const {
        std::vector<AdsStatus> out;
        for (const auto& e : events)
            if (e.Type == type) out.push_back(e.Params.Result);
        return out;
    }

    SdkCallRecorder calls;
};

// ---- AppLovin ----

TEST_F(AdaptersTest, AppLovinRetriesFailedLoadsAfterDoublingDelaysThatASuccessResets) {
    AL::CreateReloader();
    struct Kind {
        const char* load;
        void (*fail)(const std::string&, int);
        void (*loaded)(const std::string&);
    };
    // Rewarded and interstitial ads keep separate retry counters but follow the same rule, so both
    // go through the same steps.
    for (const Kind& k :
         {Kind{"AppLovinMaxManager.LoadRewardedAd", &AL::OnRewardedAdFailedEvent, &AL::OnRewardedAdLoadedEvent},
          Kind{"AppLovinMaxManager.LoadInterstitial", &AL::OnInterstitialFailedEvent,
               &AL::OnInterstitialLoadedEvent}}) {
        SCOPED_TRACE(k.load);
        std::vector<double> delays;
        // The nth failure in a row waits 2 to the power n seconds, with n held at 6. The sixth
        // gives 64 s and so does the seventh, which is why seven rounds are needed to see the cap.
        for (int i = 0; i < 7; ++i) {
            k.fail("unit", 204);
            delays.push_back(SecondsUntil(k.load));
        }
        EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
        k.loaded("unit");
        k.fail("unit", 204);
        EXPECT_EQ(SecondsUntil(k.load), 2.0) << "a successful load starts the count again";
        // Clears the counter raised by the last failure, so both attempts read 0 at the end.
        k.loaded("unit");
    }
    EXPECT_EQ(AL::RewardedRetryAttempt(), 0);
    EXPECT_EQ(AL::InterstitialRetryAttempt(), 0);
}

TEST_F(AdaptersTest, ReloaderIsFoundOrCreatedByNameAndSurvivesSceneLoads) {
    engine::GameObject* authored = engine::GameObject::Create("SomeName");
    AppLovinMaxAdsReloader* existing = authored->AddComponent<AppLovinMaxAdsReloader>();
    // The component already in the scene is adopted, although its object has another name; the
    // object is then renamed and moved to the persistent scene.
    AL::CreateReloader();
    EXPECT_EQ(AL::Reloader(), existing);
    EXPECT_EQ(authored->name(), "AdsReloader");
    EXPECT_EQ(&authored->scene(), &eng.PersistentScene());

    // No IronSource reloader was placed in the scene, so initialising has to provide one.
    IS::InitializeService("key", false, 3.0f, 7.0f, true);
    ASSERT_NE(IS::Reloader(), nullptr);
    EXPECT_EQ(IS::Reloader()->gameObject().name(), "AdsReloader");
    EXPECT_EQ(&IS::Reloader()->gameObject().scene(), &eng.PersistentScene());
    IronSourceAdsReloader* first = IS::Reloader();
    IS::InitializeService("key", false, 3.0f, 7.0f, true);
    EXPECT_EQ(IS::Reloader(), first) << "initialising again makes no second reloader";
}

TEST_F(AdaptersTest, AppLovinRewardedDuplicatedAndOutOfOrderCallbacksCountOnce) {
    QuorlinAdsManager::SetDevelopmentAds(true);
    int rewards = 0, dismissals = 0;
    // The development screen opens inside this call and reports the display at once, so the
    // started event is already out when the call returns.
    AL::ShowRewarded([&] { ++rewards; }, AdsPlacement::coins, [&] { ++dismissals; });
    ASSERT_TRUE(AL::WaitingForRewardedShown);
    AL::OnRewardedAdDisplayedEvent("u");  // the development screen already reported it once
    AL::OnRewardedAdReceivedRewardEvent("u");
    // The first grant used up the reward callback, so this one finds nothing to run.
    AL::OnRewardedAdReceivedRewardEvent("u");
    AL::OnRewardedAdDismissedEvent("u");
    AL::OnRewardedAdDismissedEvent("u");
    AL::OnRewardedAdClickedEvent("u");  // after the close: nothing is owed any more
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(Statuses(AdsEventType::started), (std::vector<AdsStatus>{AdsStatus::start}));
    // AppLovin's watched event is sent on closing and not on the grant, which is why it reads
    // canceled even though the reward was paid.
    EXPECT_EQ(Statuses(AdsEventType::watched), (std::vector<AdsStatus>{AdsStatus::canceled}));
    for (const auto& e : events) EXPECT_EQ(e.Params.Placement, AdsPlacement::coins);
    EXPECT_FALSE(AL::WaitingForRewardedShown);

    // The closed screen's button, pressed late, pays nothing either; a new ad pays once, not twice.
    Screen()->Close_GUIAction();
    EXPECT_EQ(rewards, 1);
    AL::ShowRewarded([&] { ++rewards; }, AdsPlacement::keys, nullptr);
    // A click before the close changes the status that the close will report, from canceled to
    // clicked.
    AL::OnRewardedAdClickedEvent("u");
    AL::OnRewardedAdReceivedRewardEvent("u");
    AL::OnRewardedAdDismissedEvent("u");
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(Statuses(AdsEventType::watched).back(), AdsStatus::clicked);
    EXPECT_EQ(dismissals, 1) << "the first ad's dismissal handler was released with it";
}

TEST_F(AdaptersTest, AppLovinRewardedThatFailsToDisplayOrToLoadPaysNothingLater) {
    QuorlinAdsManager::SetDevelopmentAds(true);
    DevelopmentAds::SetFailDisplay(true);
    int rewards = 0;
    AL::ShowRewarded([&] { ++rewards; }, AdsPlacement::skin, nullptr);
    // The failed display is reported within the show call: the started event goes out as fail, and
    // the adapter stops waiting and drops the reward.
    EXPECT_EQ(Statuses(AdsEventType::started), (std::vector<AdsStatus>{AdsStatus::fail}));
    EXPECT_FALSE(AL::WaitingForRewardedShown);
    AL::OnRewardedAdFailedToDisplayEvent("u", 1);
    EXPECT_EQ(Statuses(AdsEventType::started).size(), 1u) << "the started event was owed once";
    AL::OnRewardedAdReceivedRewardEvent("u");
    EXPECT_EQ(rewards, 0);

    DevelopmentAds::SetFailDisplay(false);
    AL::ShowRewarded([&] { ++rewards; }, AdsPlacement::skin, nullptr);
    ASSERT_TRUE(ScreenShown());
    AL::OnRewardedAdFailedEvent("u", 2);  // a load failure while on screen drops the wait
    EXPECT_FALSE(AL::WaitingForRewardedShown);
    // The screen is still up although the adapter has given up on the ad. Its close button would
    // normally lead to the grant, so this is the late path that must pay nothing.
    ASSERT_TRUE(Tap("AdsCloseButton"));
    EXPECT_EQ(rewards, 0) << "an ad the adapter no longer waits for pays nothing";
}

TEST_F(AdaptersTest, AppLovinInterstitialReleasesTheFacadeCallbackOnceShownOrFailed) {
    QuorlinAdsManager::SetDevelopmentAds(true);
    int shown = 0;
    AL::ShowInterstitial([&] { ++shown; });
    // The callback runs as soon as the ad is displayed, before the player closes it. The watched
    // and started events go out at the same moment, so the later callbacks have nothing left to
    // send.
    EXPECT_EQ(shown, 1) << "displayed releases the callback";
    EXPECT_EQ(Statuses(AdsEventType::watched), (std::vector<AdsStatus>{AdsStatus::watched}));
    EXPECT_EQ(Statuses(AdsEventType::started), (std::vector<AdsStatus>{AdsStatus::start}));
    AL::OnInterstitialDisplayedEvent("u");
    AL::InterstitialFailedToDisplayEvent("u", 1);
    AL::OnInterstitialDismissedEvent("u");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(events.size(), 2u) << "nothing more was owed";
    ASSERT_TRUE(Tap("AdsCloseButton"));

    // A failed display: started with fail only when owed, the callback once in any case.
    events.clear();
    DevelopmentAds::SetFailDisplay(true);
    AL::ShowInterstitial([&] { ++shown; });
    // The show call has already reported this failure, so the repeat must neither run the callback
    // again nor send a second started event.
    AL::InterstitialFailedToDisplayEvent("u", 1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Statuses(AdsEventType::started), (std::vector<AdsStatus>{AdsStatus::fail}));
    EXPECT_TRUE(Statuses(AdsEventType::watched).empty());
}

TEST_F(AdaptersTest, AFailedInterstitialDisplayCountsAsShownByTheFacade) {
    config->CurrentAdsProvider = AdsProvider::ApplovinMax;
    config->InterstitialsFrequencyInLevels = 1;
    QuorlinAdsManager::SetDevelopmentAds(true);
    DevelopmentAds::SetFailDisplay(true);
    // First delay 0 s, 30 s between ads, one on every transition.
    QuorlinAdsManager::InitializeAds(0, 30, 1);
    AdvanceTo(1.0);
    QuorlinAdsManager::ShowInterstitial();
    // The failed display still ran the facade's shown callback, which resets the counter and
    // restarts the 30 s. An adapter with nothing to show behaves differently: there the counter is
    // kept for the next transition.
    EXPECT_EQ(QuorlinAdsManager::InterstitialCounter(), 0);
    EXPECT_FALSE(QuorlinAdsManager::CheckTimeForShowInterstitialAds()) << "the delay between ads restarted";
}

TEST_F(AdaptersTest, AppLovinBannerLoadRaisesTheBannerWatchedEvent) {
    // No banner was requested: the load callback alone raises the event.
    AL::OnBannerAdLoadedEvent("b");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Params.AdType, AdsType::banner);
    EXPECT_EQ(events[0].Params.Placement, AdsPlacement::banner);
    EXPECT_EQ(events[0].Params.Result, AdsStatus::watched);
}

TEST_F(AdaptersTest, SdkKeysAreNeverInTheTraceOrTheLog) {
    // Created before any service is initialised, so messages logged during start-up are searched
    // too.
    engine::LogCapture log;
    ApplovinMaxSettings settings;
    settings.SDKKey = "secret-applovin-key";
    settings.RewardedAdUnitID = "r1";
    AL::InitializeService(settings);
    AL::CreateReloader();
    AL::PreloadAds();
    IS::InitializeService("secret-ironsource-key", true, 1, 1, false);
    // Every recorded call is turned into text with all its arguments. Both keys contain the same
    // word, so one search covers both providers.
    for (const auto& c : calls.Calls())
        EXPECT_EQ(engine::Value(c.Args).ToText().find("secret"), std::string::npos) << c.Name;
    EXPECT_FALSE(log.Contains("secret"));
    // Also proves that the recorder was running, as an empty trace would pass the search above.
    EXPECT_EQ(CountCalls("AppLovinMaxManager.LoadRewardedAd"), 1);
}

// ---- IronSource ----

TEST_F(AdaptersTest, IronSourceRetryRoutinesWaitTheirPeriodAndSkipFailedPlugins) {
    // Here 3 is the banner's retry period and 7 the interstitial's, both in seconds.
    IS::InitializeService("k", false, 3.0f, 7.0f, false);
    IS::OnBannerAdLoadFailed(1);
    EXPECT_FALSE(IS::BannerReady());
    EXPECT_EQ(SecondsUntil("IronSourceAdsManager.LoadBanner"), 3.0);
    IS::OnInterstitialAdLoadFailed(1);
    EXPECT_EQ(SecondsUntil("IronSourceAdsManager.LoadInterstitial"), 7.0);
    IS::BannerPluginFailed = true;
    IS::InterstitialPluginFailed = true;
    IS::OnBannerAdLoadFailed(1);
    IS::OnInterstitialAdLoadFailed(1);
    // The 20 s limit is longer than both periods, so a retry that was still alive would have shown
    // up.
    EXPECT_EQ(SecondsUntil("IronSourceAdsManager.LoadBanner", 20), -1);
    // The 20 s just run also cover the interstitial's 7 s, so a count is enough; the retry
    // measured above is one of the two.
    EXPECT_EQ(CountCalls("IronSourceAdsManager.LoadInterstitial"), 2);
    IS::OnBannerAdLoaded();
    EXPECT_TRUE(IS::BannerReady());
    IS::Reloader()->OnApplicationPause(true);
    EXPECT_EQ(CountCalls("IronSourceAdsManager.OnApplicationPause"), 1);
}

TEST_F(AdaptersTest, IronSourceRewardedPaysOnceAndNothingAfterAnEarlyClose) {
    QuorlinAdsManager::SetDevelopmentAds(true);
    int rewards = 0;
    IS::ShowRewarded([&] { ++rewards; });
    IS::OnRewardedVideoAdOpened();
    IS::OnRewardedVideoAdRewarded();
    IS::OnRewardedVideoAdRewarded();
    IS::OnRewardedVideoAdClosed();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Statuses(AdsEventType::started), (std::vector<AdsStatus>{AdsStatus::start}));
    // IronSource sends its watched event with the grant, as watched, and the close adds nothing to
    // it.
    EXPECT_EQ(Statuses(AdsEventType::watched), (std::vector<AdsStatus>{AdsStatus::watched}));
    Screen()->Close_GUIAction();

    // Each ad pays a different amount, so the total tells which one paid: 1 + 100 = 101, whereas a
    // late grant for this ad would have made it 111.
    IS::ShowRewarded([&] { rewards += 10; });
    IS::OnRewardedVideoAdClosed();  // closed before the grant
    IS::OnRewardedVideoAdRewarded();
    EXPECT_EQ(rewards, 1);
    Screen()->Close_GUIAction();
    IS::ShowRewarded([&] { rewards += 100; });
    IS::OnRewardedVideoAdRewarded();
    EXPECT_EQ(rewards, 101) << "only the ad on screen pays";
}

TEST_F(AdaptersTest, IronSourceInterstitialThatFailsToShowReleasesItsCallbackOnce) {
    QuorlinAdsManager::SetDevelopmentAds(true);
    DevelopmentAds::SetFailDisplay(true);
    int shown = 0;
    IS::ShowInterstitial([&] { ++shown; });
    // The development route has already reported the failure inside the show call, so these two
    // callbacks are repeats.
    IS::OnInterstitialAdShowFailed(1);
    IS::OnInterstitialAdClosed();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Statuses(AdsEventType::started), (std::vector<AdsStatus>{AdsStatus::fail}));
    EXPECT_TRUE(Statuses(AdsEventType::watched).empty());
}

// ---- MoPub ----

TEST_F(AdaptersTest, MopubRetryTimersReloadAfterTheirPeriodAndGrantsCountOnce) {
    auto* mopub = engine::GameObject::Create("Mopub")->AddComponent<MopubAdsManager>();
    mopub->RewardedAdUnitsAndroid = {"rewarded-android"};
    // Only the interstitial period is set, so the rewarded retry below runs on its default of 5 s.
    mopub->InterstitialRetryFrequency = 4.0f;
    mopub->OnRewardedVideoLoadFailed("rewarded-android", "no fill");
    EXPECT_EQ(SecondsUntil("MopubAdsManager.RequestRewardedVideo"), 5.0) << "the default period";
    mopub->OnInterstitialFailed("i", "no fill");
    // Set while the retry is already pending: the flag is respected when the wait ends, so no
    // request is made within 10 s although the period is 4 s.
    mopub->InterstitialPluginFailed = true;
    EXPECT_EQ(SecondsUntil("MopubAdsManager.RequestInterstitialAd", 10), -1);
    mopub->OnRewardedVideoLoaded("rewarded-android");
    EXPECT_TRUE(mopub->RewardedReady());
    EXPECT_EQ(mopub->GetRewardedAdUnits(), std::vector<std::string>{"rewarded-android"});

    int rewards = 0;
    // The development route stays off here, so the show call only registers the wait and each
    // later step comes from the callbacks below.
    mopub->ShowRewarded([&] { ++rewards; });
    ASSERT_TRUE(mopub->WaitingForRewardedShown);
    mopub->OnRewardedVideoShown("rewarded-android");
    mopub->OnRewardedVideoReceivedReward("rewarded-android");
    mopub->OnRewardedVideoReceivedReward("rewarded-android");
    mopub->OnRewardedVideoClosed("rewarded-android");
    EXPECT_EQ(rewards, 1);
    // Showing an ad clears its readiness, so another has to load before the adapter reports ready
    // again.
    EXPECT_FALSE(mopub->RewardedReady()) << "a shown ad is used up";
    EXPECT_EQ(Statuses(AdsEventType::started), (std::vector<AdsStatus>{AdsStatus::start}));
    EXPECT_EQ(Statuses(AdsEventType::watched), (std::vector<AdsStatus>{AdsStatus::watched}));
}

}  // namespace
}  // namespace servicestest
