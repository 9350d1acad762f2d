// The ads facade on real headless frames: interstitial timing on the unscaled clock, readiness,
// rewarded requests through the development route and its development ad screens, and ad events.
#include <algorithm>
#include <stdexcept>

#include "AdsFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/QuorlinFakeBannerEditorAdsCanvas.h"
#include "services/SdkCallRecorder.h"

namespace servicestest {

using Quorlin::AppSDK::QuorlinFakeBannerEditorAdsCanvas;
using Quorlin::AppSDK::Services::SdkCallRecorder;

// ---- interstitial timing ----

class InterstitialTiming : public AdsFixture {
protected:
    // The provider and the development route are set here, but InitializeAds is left to each test,
    // since its delays and frequency are what they vary.
    void SetUp() override {
        AdsFixture::SetUp();
        config->CurrentAdsProvider = AdsProvider::IronSource;
        QuorlinAdsManager::SetDevelopmentAds(true);  // a provider that always shows
        engine::Time::SetTimeScale(0.0f);            // paused game: the timing must not care
    }
    // One level transition; returns whether it put an interstitial on screen. Closes it again.
    bool Transition() {
        // The request goes through the facade, so its delay and counter decide. The screen is
        // built within the call, which lets the result be read without running a frame.
        QuorlinAdsManager::ShowInterstitial();
        if (!ScreenShown()) return false;
        EXPECT_TRUE(Tap("AdsCloseButton"));
        EXPECT_FALSE(ScreenShown());
        return true;
    }
};

TEST_F(InterstitialTiming, FirstDelayThenFrequencyThenDelayBetweenOnTheUnscaledClock) {
    // The arguments are the first delay, the delay between ads, both in seconds, and the number of
    // counted transitions per ad.
    QuorlinAdsManager::InitializeAds(30, 30, 3);
    AdvanceTo(10.0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Transition());
    EXPECT_EQ(QuorlinAdsManager::InterstitialCounter(), 0) << "transitions inside the first delay do not count";
    AdvanceTo(30.0);
    // The first delay is compared strictly: at exactly 30 s the transition neither shows an ad nor
    // counts.
    EXPECT_FALSE(Transition()) << "exactly the first delay is not past it";
    EXPECT_EQ(QuorlinAdsManager::InterstitialCounter(), 0);
    AdvanceTo(30.5);
    EXPECT_FALSE(Transition());
    EXPECT_FALSE(Transition());
    const double shownAt = eng.Time().unscaledTime;
    // All three transitions fall after the first delay and count as 1, 2 and 3. The third reaches
    // the frequency, shows the ad and sets the counter back to 0.
    EXPECT_TRUE(Transition()) << "the third counted transition shows one";
    EXPECT_EQ(QuorlinAdsManager::InterstitialCounter(), 0);

    // The close took a few frames; the delay runs from the close (the shown callback).
    const double closedAt = eng.Time().unscaledTime;
    EXPECT_GT(closedAt, shownAt);
    // Half a second short of the 30 s between ads, so this transition is not counted and leaves
    // the counter at 0.
    AdvanceTo(closedAt + 29.5);
    EXPECT_FALSE(Transition());
    EXPECT_EQ(QuorlinAdsManager::InterstitialCounter(), 0);
    AdvanceTo(closedAt + 30.0);
    EXPECT_FALSE(Transition()) << "exactly the between delay is enough to count";
    // Unlike the first delay, this one includes its limit, so the transition at 30 s counts as the
    // first of the next three.
    EXPECT_EQ(QuorlinAdsManager::InterstitialCounter(), 1);
    EXPECT_FALSE(Transition());
    EXPECT_TRUE(Transition());
    EXPECT_DOUBLE_EQ(eng.Time().time, 0.0) << "game time never moved";
}

TEST_F(InterstitialTiming, FrequencyOfOneOrLessShowsOnEveryTimelyTransition) {
    for (int frequency : {1, 0, -2}) {
        SCOPED_TRACE(frequency);
        // The counter and the time of the last ad live in static state, so each frequency needs a
        // clean start.
        QuorlinAdsManager::Reset();
        config->InterstitialsFrequencyInLevels = frequency;
        QuorlinAdsManager::InitializeAds(0, 0, frequency);
        // Even a first delay of 0 has to be exceeded, so the clock must move a little before the
        // first transition.
        AdvanceTo(eng.Time().unscaledTime + 0.5);
        // Two in a row show that neither the counter nor the zero delay between ads holds the
        // second one back.
        EXPECT_TRUE(Transition());
        EXPECT_TRUE(Transition());
    }
}

TEST_F(InterstitialTiming, AnInterstitialNotShownKeepsTheCounterSoTheNextTransitionRetries) {
    config->InterstitialsFrequencyInLevels = 2;
    QuorlinAdsManager::InitializeAds(0, 0, 2);
    AdvanceTo(1.0);
    QuorlinAdsManager::SetDevelopmentAds(false);  // the adapter has nothing to show
    EXPECT_FALSE(Transition());
    EXPECT_FALSE(Transition());
    // Both transitions counted, and the second reached the threshold of 2, but a request that
    // shows nothing does not reset the counter.
    EXPECT_EQ(QuorlinAdsManager::InterstitialCounter(), 2);
    QuorlinAdsManager::SetDevelopmentAds(true);
    EXPECT_TRUE(Transition()) << "the counter stayed at the threshold";
}

TEST_F(InterstitialTiming, DisabledInterstitialsNeverShowForAnyProvider) {
    config->InterstitialsEnabled = false;
    for (AdsProvider provider : {AdsProvider::IronSource, AdsProvider::ApplovinMax, AdsProvider::Halvane}) {
        config->CurrentAdsProvider = provider;
        // With no delays and a frequency of 1 every transition would be due, so only the disabled
        // flag can hold the ad back.
        QuorlinAdsManager::InitializeAds(0, 0, 1);
        AdvanceTo(eng.Time().unscaledTime + 5.0);
        EXPECT_FALSE(Transition()) << static_cast<int>(provider);
    }
}

TEST_F(InterstitialTiming, HalvaneKeepsItsOwnTimingAndGetsTheConfiguration) {
    config->CurrentAdsProvider = AdsProvider::Halvane;
    // Must exist before InitializeAds, as the configuration is handed to the SDK inside that call.
    SdkCallRecorder calls;
    QuorlinAdsManager::InitializeAds(30, 30, 3);
    ASSERT_GE(calls.Calls().size(), 1u);
    auto setup = std::find_if(calls.Calls().begin(), calls.Calls().end(), [](const auto& c) {
        return c.Name == "HalvaneWrapper.SetInterstitialAdsDisplayConditions";
    });
    ASSERT_NE(setup, calls.Calls().end());
    // Compared as text, which checks names, values and their order at once: 30 s after launch, 30
    // s after the last ad, and an ad every 3 games.
    EXPECT_EQ(engine::Value(setup->Args).ToText(),
              engine::Value(engine::Value::Object{{"delayAfterAppLaunch", 30},
                                                  {"delayAfterLastAds", 30},
                                                  {"maxGamesBetweenInterstitialAds", 3}})
                  .ToText());
    // Hardly any time has passed and this is the first transition, so the facade's own rules of 30
    // s and 3 transitions would have refused it.
    EXPECT_TRUE(Transition()) << "the facade's delay and counter are not applied to the publisher SDK";
}

// ---- readiness and rewarded requests ----

TEST_F(AdsFixture, WithoutTheDevelopmentRouteNothingIsEverReadyOrShown) {
    for (AdsProvider provider : {AdsProvider::NoAds, AdsProvider::IronSource, AdsProvider::MoPub, AdsProvider::Halvane,
                                 AdsProvider::ApplovinMax}) {
        SCOPED_TRACE(static_cast<int>(provider));
        config->CurrentAdsProvider = provider;
        // Emptied for each provider, so the count of one below belongs to this provider's request
        // alone.
        events.clear();
        int rewards = 0;
        EXPECT_FALSE(QuorlinAdsManager::RewardedAdsIsAvailable());
        EXPECT_EQ(QuorlinAdsManager::RewardedAdsAvailability(), AdsStatus::not_available);
        // Asking about availability raises no event, which is why the single event found later
        // must come from ShowRewarded.
        EXPECT_EQ(QuorlinAdsManager::InterstitialAdsPluginAvailability(), AdsStatus::not_available);
        QuorlinAdsManager::ShowRewarded([&] { ++rewards; }, AdsPlacement::coins, nullptr);
        // A few frames give a delayed grant or a late screen the chance to appear before both are
        // ruled out.
        eng.RunFrames(3, 0.02f);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(Screen(), nullptr) << "no development ad screen is ever built";
        ASSERT_EQ(events.size(), 1u) << "one availability event per request, nothing else";
        EXPECT_EQ(events[0].Type, AdsEventType::availability);
        EXPECT_EQ(events[0].Params.AdType, AdsType::rewarded);
        EXPECT_EQ(events[0].Params.Placement, AdsPlacement::coins);
        EXPECT_EQ(events[0].Params.Result, AdsStatus::not_available);
    }
}

TEST_F(AdsFixture, DevelopmentRouteGrantsTheRewardOnlyWhenTheScreenIsClosed) {
    config->CurrentAdsProvider = AdsProvider::ApplovinMax;
    QuorlinAdsManager::SetDevelopmentAds(true);
    EXPECT_TRUE(QuorlinAdsManager::RewardedAdsIsAvailable());
    int rewards = 0;
    QuorlinAdsManager::ShowRewarded([&] { ++rewards; }, AdsPlacement::keys, nullptr);
    ASSERT_TRUE(ScreenShown());
    EXPECT_TRUE(Screen()->Rewarded->activeSelf());
    EXPECT_FALSE(Screen()->Interstitial->activeSelf());
    // One second on screen (50 frames of 0.02 s) must not pay the reward; only closing does.
    eng.RunFrames(50, 0.02f);
    EXPECT_EQ(rewards, 0) << "showing is not earning";

    ASSERT_TRUE(Tap("AdsCloseButton"));
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(Tap("AdsCloseButton")) << "the closed screen has no button to press";
    // Calls the close handler directly, past the hidden button, to show that the handler itself
    // pays once and does not depend on the button being out of reach.
    Screen()->Close_GUIAction();
    EXPECT_EQ(rewards, 1) << "a second close grants nothing";

    // The whole sequence of one rewarded ad: availability when it is requested, started when the
    // screen opens, watched when it closes. All three carry the placement given in the request.
    ASSERT_EQ(events.size(), 3u);
    const AdsEventType order[] = {AdsEventType::availability, AdsEventType::started, AdsEventType::watched};
    // The AppLovin adapter reports the closing of a rewarded ad as its watched event, "canceled".
    const AdsStatus results[] = {AdsStatus::success, AdsStatus::start, AdsStatus::canceled};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].Type, order[i]);
        EXPECT_EQ(events[i].Params.Result, results[i]);
        EXPECT_EQ(events[i].Params.Placement, AdsPlacement::keys);
    }
}

TEST_F(AdsFixture, PlaceholderScreenIsPersistentAndTakesPressesMeantForTheGameBelow) {
    // A game button right under the close button.
    engine::GameObject* gameCanvas = engine::GameObject::Create("GameCanvas");
    gameCanvas->AddComponent<engine::Canvas>();
    gameCanvas->AddComponent<engine::RectTransform>();
    engine::GameObject* below = engine::GameObject::Create("Below", &gameCanvas->transform());
    // Fills its canvas, so it lies under the close button wherever that is placed.
    below->AddComponent<engine::RectTransform>()->Stretch();
    below->AddComponent<engine::UiImage>();
    int belowClicks = 0;
    below->AddComponent<engine::Button>()->OnClick.AddListener([&] { ++belowClicks; });
    config->CurrentAdsProvider = AdsProvider::IronSource;
    QuorlinAdsManager::SetDevelopmentAds(true);
    // Neither a reward nor a dismissal handler is given, so the later close also covers a request
    // without callbacks.
    QuorlinAdsManager::ShowRewarded(nullptr, AdsPlacement::coins, nullptr);
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(&Screen()->gameObject().scene(), &eng.PersistentScene());
    EXPECT_EQ(Screen()->ProviderName->Text, "IronSource");
    // A second request while one is on screen reuses the same screen.
    QuorlinFakeFSEditorAdsCanvas* first = Screen();
    QuorlinAdsManager::ShowRewarded(nullptr, AdsPlacement::coins, nullptr);
    eng.Frame(0.02f);
    EXPECT_EQ(Screen(), first);
    // The search covers the whole engine, so a second screen left hidden behind the first would be
    // found.
    EXPECT_EQ(eng.FindObjectsOfType<QuorlinFakeFSEditorAdsCanvas>().size(), 1u);
    // One press is enough to close the screen, although two requests were made on it.
    ASSERT_TRUE(Tap("AdsCloseButton"));
    EXPECT_EQ(belowClicks, 0) << "the ad screen is on top";
    ASSERT_TRUE(Tap("Below"));
    EXPECT_EQ(belowClicks, 1) << "once closed, the game takes presses again";
}

TEST_F(AdsFixture, BannerCallbackRunsOnlyWithoutAProvider) {
    int calls = 0;
    config->CurrentAdsProvider = AdsProvider::NoAds;
    QuorlinAdsManager::ShowBanner([&] { ++calls; });
    // Without a provider there is no banner to wait for, so the callback runs at once.
    EXPECT_EQ(calls, 1);
    config->CurrentAdsProvider = AdsProvider::MoPub;
    QuorlinAdsManager::SetDevelopmentAds(true);
    QuorlinAdsManager::ShowBanner([&] { ++calls; });
    // Still 1: with a provider set, the banner is shown and the callback passed in is not run.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(QuorlinFakeBannerEditorAdsCanvas::InstanceExist());
    EXPECT_TRUE(QuorlinFakeBannerEditorAdsCanvas::Instance()->IsShown());
    QuorlinAdsManager::HideBanner();
    EXPECT_FALSE(QuorlinFakeBannerEditorAdsCanvas::Instance()->IsShown());
}

// ---- ad events ----

TEST_F(AdsFixture, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    QuorlinAdsManager::OnAdsWatch.AddListener(
        [](const AdsEventParams&) { throw std::runtime_error("listener broke"); });
    // Throws an int, which is not derived from std::exception, so catching only standard
    // exceptions would let it escape.
    QuorlinAdsManager::OnAdsWatch.AddListener([](const AdsEventParams&) { throw 42; });
    int after = 0;
    QuorlinAdsManager::OnAdsWatch.AddListener([&](const AdsEventParams&) { ++after; });
    engine::LogCapture log;
    EXPECT_NO_THROW(QuorlinAdsManager::InvokeAdsEvent(AdsEventType::watched, AdsType::rewarded, AdsPlacement::skin,
                                                      AdsStatus::watched));
    EXPECT_EQ(after, 1);
    // One message for each throwing listener. They are guarded one by one, so a failure does not
    // end the round for those that come after.
    EXPECT_EQ(log.Count("[Quorlin] [ERROR] Critical error invoke watched"), 2);
    EXPECT_TRUE(log.Contains("listener broke"));
    ASSERT_EQ(events.size(), 1u) << "the fixture's listener ran before the throwing ones";

    // Events stay usable afterwards, and an unknown event type raises nothing.
    QuorlinAdsManager::InvokeAdsEvent(static_cast<AdsEventType>(7), AdsType::rewarded, AdsPlacement::skin,
                                      AdsStatus::watched);
    QuorlinAdsManager::SendAdsEvent(AdsEventType::started, AdsType::interstitial, AdsPlacement::after_level,
                                    AdsStatus::start);
    // The first watched event and the started one. The call with type 7 matches no known event, so
    // it reaches no listener and adds nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].Type, AdsEventType::started);
}

TEST_F(AdsFixture, EventConnectionFollowsReachability) {
    for (bool reachable : {true, false}) {
        engine::Network::SetOverride(reachable);
        QuorlinAdsManager::InvokeAdsEvent(AdsEventType::availability, AdsType::rewarded, AdsPlacement::color,
                                          AdsStatus::success);
        ASSERT_FALSE(events.empty());
        // Reachability is read when the event is raised, so switching it between two events
        // changes the second one.
        EXPECT_EQ(events.back().Params.Connection, reachable);
    }
}

TEST(AdsEventParamsTest, FieldsAreTheFourTextFormsInOrder) {
    AdsEventParams params;
    params.AdType = AdsType::rewarded;
    params.Placement = AdsPlacement::keys;
    params.Result = AdsStatus::watched;
    params.Connection = false;
    // The result is an ordered list of name and value pairs, which is why the checks below go by
    // index: a reordered field would fail as well as a renamed one.
    engine::Value::Object fields = params.GetFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].first, "ad_type");
    EXPECT_EQ(fields[0].second.AsString(), "rewarded");
    EXPECT_EQ(fields[1].first, "placement");
    EXPECT_EQ(fields[1].second.AsString(), "keys");
    EXPECT_EQ(fields[2].first, "result");
    EXPECT_EQ(fields[2].second.AsString(), "watched");
    EXPECT_EQ(fields[3].first, "connection");
    // The first three values are the enum names as text, but the connection stays a boolean and
    // must not become the text "false".
    ASSERT_TRUE(fields[3].second.IsBool());
    EXPECT_FALSE(fields[3].second.AsBool());

    // Names with underscores stay as written.
    params.Placement = AdsPlacement::mult_finish_reward;
    params.Result = AdsStatus::not_available;
    fields = params.GetFields();
    EXPECT_EQ(fields[1].second.AsString(), "mult_finish_reward");
    EXPECT_EQ(fields[2].second.AsString(), "not_available");
}

}  // namespace servicestest
