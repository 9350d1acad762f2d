// The window flow around a level, on the shipped interface template in real headless frames.
#include "WindowFixture.h"

#include "engine/ui/UiText.h"
#include "frame/GamePrefs.h"

namespace uitest {
namespace {

using Kind = WindowRule::Kind;

// IdleWindow alone does not say whether a window is visible. The main screen rests shown in that
// state, while the win window rests hidden in it until it plays ShowWindow.
TEST_F(WindowFixture, TemplateLoadsAndMainScreenRestsShown) {
    Start();
    EXPECT_EQ(State(gui->MainScreenAnimator), "IdleWindow");
    EXPECT_EQ(State(gui->ScoreAnimator), "IdleWindow");
    EXPECT_EQ(State(gui->WinWindow), "IdleWindow");
    EXPECT_EQ(gm->Gui.Get(), gui);
    // This asserts rather than expects because the next line dereferences the label.
    ASSERT_TRUE(score->MainScreenLevel);
    EXPECT_EQ(score->MainScreenLevel->Text, "LEVEL 1");
}

// Idle counts as already shown for IdleShown windows and as already hidden for IdleHidden ones.
// ShowHide returns true and plays only when the request changes that visibility: showing from
// IdleWindow plays nothing for IdleShown, but plays ShowWindow for IdleHidden.
TEST_F(WindowFixture, ShowHideRuleNeverReplaysAStateOrItsIdleCounterpart) {
    Start();
    struct Case {
        Kind kind;
        std::string from;
        bool show;
        bool plays;
    };
    // The table holds ten of the twelve combinations. Left out are hiding an IdleShown window from
    // ShowWindow and showing an IdleHidden one from HideWindow.
    const Case cases[] = {
        {Kind::IdleShown, "IdleWindow", true, false},   {Kind::IdleShown, "ShowWindow", true, false},
        {Kind::IdleShown, "HideWindow", true, true},    {Kind::IdleShown, "IdleWindow", false, true},
        {Kind::IdleShown, "HideWindow", false, false},  {Kind::IdleHidden, "IdleWindow", true, true},
        {Kind::IdleHidden, "ShowWindow", true, false},  {Kind::IdleHidden, "IdleWindow", false, false},
        {Kind::IdleHidden, "HideWindow", false, false}, {Kind::IdleHidden, "ShowWindow", false, true},
    };
    engine::Animator* shown = gui->MainScreenAnimator.Get();
    engine::Animator* hidden = gui->SettingsAnimator.Get();
    for (const Case& c : cases) {
        engine::Animator* a = c.kind == Kind::IdleShown ? shown : hidden;
        // Starting at 0.3 makes a restart detectable: a played state reads 0.0 afterwards, and an
        // untouched one still reads 0.3. No frame runs in between, so the time cannot drift.
        a->Play(c.from, 0, 0.3f);
        EXPECT_EQ(WindowRule::ShowHide(a, c.kind, c.show), c.plays)
            << (c.kind == Kind::IdleShown ? "idle shown" : "idle hidden") << " from " << c.from
            << (c.show ? " show" : " hide");
        if (c.plays) {
            EXPECT_EQ(a->GetCurrentStateName(), c.show ? "ShowWindow" : "HideWindow");
            EXPECT_FLOAT_EQ(a->GetCurrentNormalizedTime(), 0.0f);
        } else {
            EXPECT_EQ(a->GetCurrentStateName(), c.from);
            EXPECT_FLOAT_EQ(a->GetCurrentNormalizedTime(), 0.3f);  // not restarted
        }
    }
}

TEST_F(WindowFixture, StartGameHidesTheMainScreenAndStartsPlay) {
    Start();
    gui->StartGame();
    EXPECT_EQ(gm->CurrentGameState, GameManager::GameState::Start);
    EXPECT_FALSE(gm->GameOver);
    EXPECT_EQ(State(gui->MainScreenAnimator), "HideWindow");
    // The tap-to-start area has to go away with the main screen, since it would otherwise remain
    // active during play.
    EXPECT_FALSE(gui->GameStartHelper->activeSelf());
    EXPECT_EQ(State(gui->ScoreAnimator), "IdleWindow");  // the score panel stays for play
}

// Unlike the test above, nothing here calls StartGame directly. The start has to come from queued
// pointer events, so a broken binding in the template fails here even when the method itself
// works.
TEST_F(WindowFixture, TheJoystickAreaStartsTheGameThroughItsBinding) {
    Start();
    eng.Frame(0.02f);
    auto at = ui->LocateElement("JoystickArea");
    ASSERT_TRUE(at);
    // Press and release are queued for separate frames, so the interface sees the pointer go down
    // before it comes up. The point is fixed, so it must stay inside the start area if the layout
    // changes.
    eng.Input().Queue({engine::InputEventType::PointerDown, {0.5f, 0.75f}, {}, 0});
    eng.Frame(0.02f);
    eng.Input().Queue({engine::InputEventType::PointerUp, {0.5f, 0.75f}, {}, 0});
    eng.Frame(0.02f);
    EXPECT_EQ(gm->CurrentGameState, GameManager::GameState::Start);
    EXPECT_EQ(State(gui->MainScreenAnimator), "HideWindow");
}

TEST_F(WindowFixture, WinWindowShowsAfterItsDelayWithTheContinueGroupWithoutAds) {
    Start();
    gm->CurrentCoinsCollected = 7;
    PlayAndEnd(false);
    // The two runs bracket the delay: still idle after 1.9, shown after 1.9 + 0.2 = 2.1. Other win
    // tests run 2.1 in one go for the same reason, so a longer delay would break them too.
    Run(1.9f);
    EXPECT_EQ(State(gui->WinWindow), "IdleWindow");
    EXPECT_EQ(State(gui->ScoreAnimator), "IdleWindow");
    Run(0.2f);
    EXPECT_EQ(State(gui->WinWindow), "ShowWindow");
    EXPECT_EQ(State(gui->ContinueGroupWin), "ShowWindow");
    EXPECT_EQ(State(gui->ScoreAnimator), "HideWindow");
    EXPECT_FALSE(Active(gui->MultiplyCoinsGroup));  // no provider: the ad groups are gone
    EXPECT_FALSE(Active(gui->SkipOrRevieveGroup));
    EXPECT_EQ(gui->RewardText->Text, "REWARD: 7");
    EXPECT_EQ(score->AdditionalInfo->Text, "COMPLETED");
    // The group on screen is the continue group: its own reward line says the same.
    engine::GameObject* continueReward = nullptr;
    // The group's reward line is found by name among its direct children, separately from
    // gui->RewardText checked above.
    for (engine::GameObject* child : gui->ContinueGroupWin->transform().Children())
        if (child->name() == "RewardText") continueReward = child;
    ASSERT_NE(continueReward, nullptr);
    // It counts the coins up as the group fades in, then rests on the level's amount.
    Run(0.3f);
    // The text is sampled in the middle of the count, so this run has to stay shorter than the
    // count-up.
    const std::string counting = continueReward->GetComponent<engine::UiText>()->Text;
    EXPECT_NE(counting, "REWARD: 7") << "still counting";
    // Calling rfind with position 0 is a prefix test: it can only match at the very start, so any
    // other text gives npos instead of 0.
    EXPECT_EQ(counting.rfind("REWARD: ", 0), 0u) << counting;
    Run(1.0f);
    EXPECT_EQ(continueReward->GetComponent<engine::UiText>()->Text, "REWARD: 7");
}

// The mechanic is on and an ad is ready, so the zero coins are what rules the offer out. With 5
// coins the same setup shows the multiply group, as a later test checks.
TEST_F(WindowFixture, ALevelWithoutCoinsOffersNoAdToMultiplyThem) {
    UseAds();
    config->WinAdsMechanic = WinAdsMechanicType::CoinsMultiply;
    adsAvailable = true;
    Start();
    gm->CurrentCoinsCollected = 0;
    PlayAndEnd(false);
    Run(2.1f);
    EXPECT_EQ(State(gui->ContinueGroupWin), "ShowWindow");
    EXPECT_NE(State(gui->MultiplyCoinsGroup), "ShowWindow");
    gui->NextLevel(false);
    EXPECT_TRUE(requests.empty()) << "continue asks for no ad";
}

TEST_F(WindowFixture, LeavingTheWinWindowBanksCoinsAndLoadsTheNextLevel) {
    Start();
    gm->CoinsCount = 10;
    gm->CurrentCoinsCollected = 7;
    PlayAndEnd(false);
    Run(2.1f);
    std::vector<GameManager::GameState> raised;
    // The listener is added after the level has ended, so the earlier state changes are not
    // recorded and Next must be the single entry. It holds a reference to a local, so it is only
    // valid within this test body.
    gm->OnGameStateChanged.AddListener([&](GameManager::GameState s) { raised.push_back(s); });
    EXPECT_EQ(taps, 1);  // the start of play clicks like a button
    // Clearing the counter leaves only the click made by NextLevel for the check below.
    taps = 0;
    gui->NextLevel(false);
    EXPECT_EQ(raised, std::vector<GameManager::GameState>{GameManager::GameState::Next});
    EXPECT_EQ(gm->CoinsCount, 17);
    // The total must reach the stored preferences as well as memory: 10 + 7 = 17. The default of 0
    // makes a missing key fail.
    EXPECT_EQ(Quorlin::AppSDK::Core::GamePrefs::Store().GetInt(GameManager::COINS_KEY, 0), 17);
    // Instantiated levels are recorded by zero-based index, while CurrentLevel counts from one:
    // index 1 goes with level 2.
    EXPECT_EQ(instantiated, (std::vector<int>{0, 1}));
    EXPECT_EQ(gm->CurrentLevel, 2);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(State(gui->WinWindow), "HideWindow");
    EXPECT_EQ(State(gui->MainScreenAnimator), "ShowWindow");
    EXPECT_EQ(State(gui->ScoreAnimator), "ShowWindow");
    EXPECT_EQ(score->MainScreenLevel->Text, "LEVEL 2");
    EXPECT_EQ(gui->CoinsCount->Text, "17");
}

// NextLevel(true) only sends the request. Banking and loading happen when the reward is granted,
// so the checks before GrantReward must see 0 coins and just the first level instantiated.
TEST_F(WindowFixture, MultipliedContinueWaitsForTheAdAndThenBanksTheMultipliedCoins) {
    UseAds();
    config->WinAdsMechanic = WinAdsMechanicType::CoinsMultiply;
    config->GameCurrency = CurrencyTypeEnum::Coins;
    adsAvailable = true;
    Start();
    gm->CurrentCoinsCollected = 5;
    PlayAndEnd(false);
    Run(2.1f);
    EXPECT_EQ(State(gui->MultiplyCoinsGroup), "ShowWindow");
    EXPECT_EQ(State(gui->ContinueGroupWin), "IdleWindow");
    gui->NextLevel(true);
    EXPECT_EQ(requests, std::vector<AdsPlacement>{AdsPlacement::mult_finish_reward});
    EXPECT_EQ(gm->CoinsCount, 0);  // nothing before the reward
    EXPECT_EQ(instantiated.size(), 1u);
    GrantReward();
    // The expected total is taken from the configured multiplier, so tuning that value does not
    // break the test.
    EXPECT_EQ(gm->CoinsCount, 5 * config->CoinsForAdsMultiplier);
    EXPECT_EQ(instantiated.size(), 2u);
    EXPECT_EQ(reports, std::vector<AdsPlacement>{AdsPlacement::mult_finish_reward});
}

// The notice does not replace the request: NextLevel(true) plays NotEnoughShow and still asks for
// the ad once.
TEST_F(WindowFixture, UnavailableMultiplyAdPlaysTheNoticeAndStillRequests) {
    UseAds();
    config->WinAdsMechanic = WinAdsMechanicType::CoinsMultiply;
    Start();
    PlayAndEnd(false);
    Run(2.1f);
    EXPECT_EQ(State(gui->ContinueGroupWin), "ShowWindow");  // no ad ready at show time
    gui->NextLevel(true);
    EXPECT_EQ(State(gui->NoAdsGetX3MultiplyView), "NotEnoughShow");
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(WindowFixture, LoseWindowShowsTheRetryGroupWithoutAnOffer) {
    Start();
    PlayAndEnd(true);
    // The lose delay is bracketed like the win delay, but is shorter: idle after 1.4, shown after
    // 1.6.
    Run(1.4f);
    EXPECT_EQ(State(gui->LoseWindow), "IdleWindow");
    Run(0.2f);
    EXPECT_EQ(State(gui->LoseWindow), "ShowWindow");
    EXPECT_EQ(State(gui->ContinueGroupLose), "ShowWindow");
    EXPECT_EQ(State(gui->SkipOrRevieveCountdown), "IdleReviveCountdown");
    EXPECT_EQ(State(gui->WinWindow), "IdleWindow");
}

TEST_F(WindowFixture, RetrySendsOneLoseReportAndReloadsTheSameLevel) {
    Start();
    PlayAndEnd(true);
    Run(1.6f);
    gui->RestartGame();
    // The size is asserted first because the next line indexes the list. It also catches a second
    // report for the same loss.
    ASSERT_EQ(endReports.size(), 1u);
    EXPECT_EQ(endReports[0].Result, Quorlin::AppSDK::Services::LevelResult::lose);
    // Index 0 appears twice because a retry instantiates the level anew instead of resetting the
    // one in place.
    EXPECT_EQ(instantiated, (std::vector<int>{0, 0}));
    EXPECT_EQ(State(gui->LoseWindow), "HideWindow");
    EXPECT_EQ(State(gui->MainScreenAnimator), "ShowWindow");
    EXPECT_EQ(gm->CurrentGameState, GameManager::GameState::Restart);
}

// Combines the window fixture with a mechanic parameter, so each TEST_P below runs once for Skip
// and once for Revive.
class LoseOffer : public WindowFixture, public ::testing::WithParamInterface<LoseAdsMechanicType> {};

TEST_P(LoseOffer, CountdownRunsOutIntoTheRetryGroup) {
    UseAds();
    config->LoseAdsMechanic = GetParam();
    adsAvailable = true;
    Start();
    PlayAndEnd(true);
    Run(1.6f);
    EXPECT_EQ(State(gui->SkipOrRevieveGroup), "ShowWindow");
    EXPECT_EQ(State(gui->SkipOrRevieveCountdown), "ReviveCountdown");
    EXPECT_EQ(State(gui->ContinueGroupLose), "IdleWindow");
    EXPECT_EQ(gui->ReviveButtonText->Text, GetParam() == LoseAdsMechanicType::Skip ? "SKIP LEVEL" : "REVIVE");
    Run(5.2f);                                                // the countdown animation's end event
    EXPECT_EQ(State(gui->SkipOrRevieveGroup), "IdleWindow");  // hidden, resting
    EXPECT_EQ(State(gui->ContinueGroupLose), "ShowWindow");
}

// The countdown is stopped by the reward, not by pressing the button. Both mechanics share the
// request, the closing window and the report, and differ only in what happens to the level.
TEST_P(LoseOffer, GrantedAdSkipsOrRevivesByConfiguration) {
    UseAds();
    config->LoseAdsMechanic = GetParam();
    adsAvailable = true;
    Start();
    PlayAndEnd(true);
    Run(1.6f);
    gui->UseSkipOrRevive();
    EXPECT_EQ(requests, std::vector<AdsPlacement>{AdsPlacement::skip_or_revive});
    Run(1.0f);
    EXPECT_EQ(State(gui->SkipOrRevieveCountdown), "ReviveCountdown");  // keeps running while the ad plays
    GrantReward();
    EXPECT_EQ(State(gui->SkipOrRevieveCountdown), "IdleReviveCountdown");
    EXPECT_EQ(State(gui->LoseWindow), "HideWindow");
    EXPECT_EQ(State(gui->ScoreAnimator), "ShowWindow");
    EXPECT_EQ(reports, std::vector<AdsPlacement>{AdsPlacement::skip_or_revive});
    // Skip moves on to a new level and returns to the main screen. Revive keeps the one level
    // instance, so the main screen stays hidden.
    if (GetParam() == LoseAdsMechanicType::Skip) {
        EXPECT_EQ(gm->CurrentLevel, 2);
        EXPECT_EQ(instantiated, (std::vector<int>{0, 1}));
        EXPECT_EQ(State(gui->MainScreenAnimator), "ShowWindow");
    } else {
        EXPECT_EQ(gm->CurrentLevel, 1);
        EXPECT_EQ(instantiated.size(), 1u);
        EXPECT_EQ(State(gui->MainScreenAnimator), "HideWindow");  // play goes on
    }
    // Together with the 1.0 above this makes 6.0, more than the 5.2 that lets the countdown run
    // out in the previous test, so one still running would have shown the retry group by now.
    Run(5.0f);  // the stopped countdown never hands over to the retry group
    EXPECT_NE(State(gui->ContinueGroupLose), "ShowWindow");
    if (GetParam() == LoseAdsMechanicType::Revive) {
        // The joystick started this level already: the tap-to-start area is what brings play back.
        ASSERT_TRUE(gui->GameStartHelper->activeSelf());
        // The reward alone does not resume play: GameOver stays true until the tap below clears
        // it.
        EXPECT_TRUE(gm->GameOver);
        auto at = ui->LocateElement("TapAndHoldHint");
        ASSERT_TRUE(at);
        eng.Input().Queue({engine::InputEventType::PointerDown, *at, {}, 0});
        eng.Frame(0.02f);
        eng.Input().Queue({engine::InputEventType::PointerUp, *at, {}, 0});
        eng.Frame(0.02f);
        EXPECT_FALSE(gm->GameOver);
        EXPECT_EQ(gm->CurrentGameState, GameManager::GameState::Start);
        EXPECT_FALSE(gui->GameStartHelper->activeSelf());
        EXPECT_EQ(instantiated.size(), 1u) << "the same level goes on";
    }
}

// The lambda gives the tests readable names instead of indexes. It labels everything other than
// Skip as Revive, so a third mechanic needs its own name, because gtest requires unique ones.
INSTANTIATE_TEST_SUITE_P(Mechanics, LoseOffer,
                         ::testing::Values(LoseAdsMechanicType::Skip, LoseAdsMechanicType::Revive),
                         [](const auto& info) { return info.param == LoseAdsMechanicType::Skip ? "Skip" : "Revive"; });

// Having a mechanic configured and a provider present is not enough: the offer also depends on an
// ad being ready when the window shows.
TEST_F(WindowFixture, NoOfferWhenNoAdIsReadyEvenWithAMechanic) {
    UseAds();
    config->LoseAdsMechanic = LoseAdsMechanicType::Revive;
    Start();
    PlayAndEnd(true);
    Run(1.6f);
    EXPECT_EQ(State(gui->ContinueGroupLose), "ShowWindow");
    EXPECT_EQ(State(gui->SkipOrRevieveGroup), "IdleWindow");
}

TEST_F(WindowFixture, RateAppKeepsTheMainScreenHiddenAndOpensTheStore) {
    Start();
    gui->ShowHideRateApp(true);
    EXPECT_EQ(State(gui->RateAppAnimator), "ShowWindow");
    EXPECT_EQ(State(gui->MainScreenAnimator), "HideWindow");
    // The start area's state is remembered rather than assumed, because the check is that the
    // refused show request leaves it unchanged.
    bool startArea = gui->GameStartHelper->activeSelf();
    gui->ShowHideMainScreen(true);
    EXPECT_EQ(State(gui->MainScreenAnimator), "HideWindow");
    EXPECT_EQ(gui->GameStartHelper->activeSelf(), startArea);
    // Opening the store also closes the rate window: it clears RateAppShowned, and the main screen
    // can then show again.
    gui->RateAppOpenStore();
    ASSERT_EQ(gui->StoreOpener().Opened().size(), 1u);
    EXPECT_EQ(gui->StoreOpener().Opened()[0], "https://play.google.com/store/apps/details?id=com.quorlin.dunmarrow");
    EXPECT_FALSE(gui->RateAppShowned);
    EXPECT_EQ(State(gui->MainScreenAnimator), "ShowWindow");
}

TEST_F(WindowFixture, ABadStoreHostIsRefusedAndTheWindowStillCloses) {
    Start();
    // A host with a file scheme must never reach the opener. The flag still has to clear, because
    // while the rate window is up the main screen refuses to show.
    gui->StoreHost = "file:///etc";
    gui->ShowHideRateApp(true);
    gui->RateAppOpenStore();
    EXPECT_TRUE(gui->StoreOpener().Opened().empty());
    EXPECT_FALSE(gui->RateAppShowned);
}

}  // namespace
}  // namespace uitest
