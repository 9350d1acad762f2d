// The level flow: states, the level-end guard, listeners, retry/revive/skip reports, reward gates.
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "flow/FlowFixture.h"
#include "flow/GameEndHelper.h"

namespace flowtest {

using GS = GameManager::GameState;
using Quorlin::AppSDK::Services::LevelResult;
using Quorlin::AppSDK::Services::Ads::AdsProvider;

TEST_F(FlowFixture, StartUpWaitsInNoneWithTheStoredLevelInstantiated) {
    Store().SetInt("clevel", 5);  // 5 of 3 templates: index 1
    GameManager& g = Start();
    EXPECT_EQ(g.CurrentGameState, GS::None);
    EXPECT_TRUE(g.GameOver);
    EXPECT_EQ(instantiated, std::vector<int>{1});
    ASSERT_TRUE(g.CurrentLevelController);
    // LevelNumber is the one-based place in the list, so index 1 gives 2. With three templates,
    // levels 4 to 6 form the second pass, which makes level 5 loop 2.
    EXPECT_EQ(g.CurrentLevelInfo().LevelNumber, 2);
    EXPECT_EQ(g.CurrentLevelInfo().LevelName, "level_b");
    EXPECT_EQ(g.CurrentLevelInfo().LevelLoop, 2);
    EXPECT_TRUE(startReports.empty());  // reported at StartGame, not at instantiation
}

// Drives two finish triggers from inside one frame, as two overlapping end volumes would.
class TwoTriggers : public engine::Component {
public:
    // The test fills in all three pointers before running a frame, as OnFrame uses them without a
    // null check.
    GameEndHelper* a = nullptr;
    GameEndHelper* b = nullptr;
    engine::GameObject* player = nullptr;
    bool fired = false;
    void OnFrame() override {
        // OnFrame is called on every frame, and the test runs two, so the flag keeps the triggers
        // to a single frame.
        if (fired) return;
        fired = true;
        a->TriggerEntered(*player);
        b->TriggerEntered(*player);
    }
};

// The helpers do not know of each other, so the protection against a double end has to sit in the
// manager. Without it the second trigger would raise the level to 3 and send a second report.
TEST_F(FlowFixture, TwoFinishTriggersInOneFrameEndTheLevelOnce) {
    GameManager& g = Start();
    g.StartGame();
    auto* a = engine::GameObject::Create("FinishA")->AddComponent<GameEndHelper>();
    auto* b = engine::GameObject::Create("FinishB")->AddComponent<GameEndHelper>();
    int triggered = 0;
    a->TriggeredEvent.AddListener([&] { ++triggered; });
    b->TriggeredEvent.AddListener([&] { ++triggered; });
    auto* driver = engine::GameObject::Create("Driver")->AddComponent<TwoTriggers>();
    driver->a = a;
    driver->b = b;
    driver->player = &player->gameObject();
    eng.RunFrames(2, 0.02f);

    EXPECT_EQ(triggered, 2);  // each helper fires its own event once
    EXPECT_EQ(g.CurrentLevel, 2);
    EXPECT_EQ(Store().GetInt("clevel", -1), 2);
    ASSERT_EQ(endReports.size(), 1u);
    EXPECT_EQ(endReports[0].Result, LevelResult::win);
    EXPECT_EQ(endReports[0].Level, 1);  // taken before the level number rises
    EXPECT_EQ(endReports[0].Progress, 100);
    EXPECT_EQ(g.CurrentGameState, GS::Done);
}

// The bot has no Player tag, so its entry must leave the trigger unused for the fighter that
// follows. `isFailed` makes the same helper end the level as a loss.
TEST_F(FlowFixture, EndTriggerIgnoresOtherTagsAndFiresOnceUntilReset) {
    GameManager& g = Start();
    g.StartGame();
    auto* end = engine::GameObject::Create("Fail")->AddComponent<GameEndHelper>();
    end->isFailed = true;
    auto* bot = engine::GameObject::Create("Bot");
    end->TriggerEntered(*bot);
    EXPECT_FALSE(end->WasInvoked());
    end->TriggerEntered(player->gameObject());
    EXPECT_EQ(g.CurrentGameState, GS::Fail);
    end->ResetInvoker();
    EXPECT_FALSE(end->WasInvoked());
}

struct BoundRecorder : engine::Component {
    // Static because the listener is bound by object, type and method name, so the test counts
    // calls without holding the component. It has to be zeroed at the start of a test.
    static inline int hits = 0;
    void Hit() { ++hits; }
};

TEST_F(FlowFixture, LevelInstantiationRemovesOnlyRunTimeListeners) {
    // The persistent listener below names its type and method as strings, so both must be
    // registered under exactly these names before the event is raised.
    engine::TypeBuilder<BoundRecorder>("FlowBoundRecorder").Method("Hit", &BoundRecorder::Hit);
    BoundRecorder::hits = 0;
    GameManager& g = Start();
    auto* recorderObject = engine::GameObject::Create("Recorder");
    recorderObject->AddComponent<BoundRecorder>();
    g.OnGameStateChanged.AddPersistentListener({recorderObject, "FlowBoundRecorder", "Hit", {}});
    int runtimeHits = 0;
    g.OnGameStateChanged.AddListener([&](GS) { ++runtimeHits; });

    g.StartGame();
    EXPECT_EQ(runtimeHits, 1);
    EXPECT_EQ(BoundRecorder::hits, 1);

    g.LevelCompleted(false, false);
    g.LevelNext();
    // Instantiating the next level is what clears the run-time listeners, after the Next state was
    // raised. Start, Done and Next therefore give three hits, and the StartGame that follows
    // reaches only the scene-bound listener, its fourth.
    g.NextLevel(false, false, false);
    EXPECT_EQ(runtimeHits, 3);                                  // Done and Next still reached it
    EXPECT_EQ(g.OnGameStateChanged.RuntimeListenerCount(), 1);  // only the fighter's handler again

    g.StartGame();
    EXPECT_EQ(runtimeHits, 3);
    EXPECT_EQ(BoundRecorder::hits, 4);  // the scene-bound listener stays
}

TEST_F(FlowFixture, ListenerSeesThePreviousStateWhileHandlingTheNewOne) {
    GameManager& g = Start();
    g.StartGame();
    GS seen = GS::None;
    GS raised = GS::None;
    // The event is raised before CurrentGameState is written. A handler must use its argument for
    // the new state; the field still holds the state being left, here Start while Fail is raised.
    g.OnGameStateChanged.AddListener([&](GS s) {
        raised = s;
        seen = g.CurrentGameState;
    });
    g.LevelCompleted(true, false);
    EXPECT_EQ(raised, GS::Fail);
    EXPECT_EQ(seen, GS::Start);
    EXPECT_EQ(g.CurrentGameState, GS::Fail);
}

TEST_F(FlowFixture, FailThenRetrySendsOneLoseReportWithLastProgressAndNoScore) {
    GameManager& g = Start();
    g.StartGame();
    g.CurrentScore = 7;
    g.UpdateLevelProgress(40);
    g.LevelCompleted(true, false);
    EXPECT_TRUE(endReports.empty());  // nothing at the moment of failure
    // Failing moves the score into the best score and zeroes the current one. The lose report is
    // sent only later, on the way to the retry, which is why it carries score 0 but still progress
    // 40.
    EXPECT_EQ(Store().GetInt("cscore", -1), 0);
    EXPECT_EQ(Store().GetInt("bscore", -1), 7);

    g.LevelRestart();
    g.NextLevel(true, false, false);
    ASSERT_EQ(endReports.size(), 1u);
    EXPECT_EQ(endReports[0].Result, LevelResult::lose);
    EXPECT_EQ(endReports[0].Progress, 40);
    EXPECT_EQ(endReports[0].Score, 0);
    EXPECT_EQ(endReports[0].Level, 1);
    EXPECT_EQ(instantiated, (std::vector<int>{0, 0}));  // the same level again
    EXPECT_EQ(g.CurrentLevel, 1);

    g.StartGame();  // a restart reports its start again
    EXPECT_EQ(startReports.size(), 2u);
}

TEST_F(FlowFixture, FailThenSkipSendsNoReportAndAdvances) {
    // The mechanic decides what a watched ad does after a failure: Skip moves on to the next
    // level, while Revive resumes the same one.
    config->LoseAdsMechanic = LoseAdsMechanicType::Skip;
    GameManager& g = Start();
    g.StartGame();
    g.IncreaseCoins(5);
    g.LevelCompleted(true, false);
    // Skipping ends in Done and raises the level like a win, but sends no win report. The earlier
    // failure goes unreported too, since its lose report belongs to a retry.
    g.LevelCompleted(false, true);
    EXPECT_EQ(g.CurrentGameState, GS::Done);
    EXPECT_EQ(g.CurrentLevel, 2);
    EXPECT_EQ(Store().GetInt("clevel", -1), 2);
    EXPECT_EQ(Store().GetInt("coins", -1), 5);  // banked unmultiplied
    g.NextLevel(false, false, true);
    EXPECT_TRUE(endReports.empty());
    EXPECT_EQ(instantiated.back(), 1);
}

TEST_F(FlowFixture, TwoRevivesShowInTheNextEndReport) {
    config->LoseAdsMechanic = LoseAdsMechanicType::Revive;
    GameManager& g = Start();
    g.StartGame();
    // Each pass fails, revives and starts again. The level number and instance stay as they are,
    // and only the continue count grows, to 2 in the report of the final win.
    for (int i = 0; i < 2; ++i) {
        g.LevelCompleted(true, false);
        g.LevelCompleted(false, true);  // the rewarded ad was watched
        EXPECT_TRUE(g.GameOver);        // until the player starts again
        g.StartGame();
    }
    g.LevelCompleted(false, false);
    ASSERT_EQ(endReports.size(), 1u);
    EXPECT_TRUE(endReports[0].Info.RevivesEnabled);
    EXPECT_EQ(endReports[0].Info.LevelContinue, 2);
    EXPECT_EQ(startReports.size(), 1u);  // a revive does not report a new start
    EXPECT_EQ(instantiated.size(), 1u);  // the same level instance went on
}

TEST_F(FlowFixture, StartReportCountsGamesPlayed) {
    GameManager& g = Start();
    g.StartGame();
    g.LevelCompleted(false, false);
    g.NextLevel(false, false, false);
    g.StartGame();
    ASSERT_EQ(startReports.size(), 2u);
    // The count includes the game being started, so the first report already says 1. The stored
    // total matches the last report.
    EXPECT_EQ(startReports[0].second.LevelCount, 1);
    EXPECT_EQ(startReports[1].second.LevelCount, 2);
    EXPECT_EQ(startReports[1].first, 2);
    EXPECT_EQ(Store().GetInt("games_played", -1), 2);
}

TEST_F(FlowFixture, AdsChestsEveryThirdLevelWhenAnAdIsReady) {
    config->AdsChestsMechanicEnabled = true;
    config->ShowAdsChestsEveryLevels = 3;
    adsAvailable = true;
    GameManager& g = Start();
    // Level 0 also divides evenly by 3 but must not show chests, so the gate needs more than the
    // remainder check.
    for (auto [level, expected] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {3, true}, {4, false}, {6, true}, {9, true}}) {
        g.CurrentLevel = level;
        EXPECT_EQ(g.CanShowAdsChests(), expected) << "level " << level;
    }
    // Level 3 passed above, so from here each refusal comes from the one condition that was
    // changed.
    g.CurrentLevel = 3;
    adsAvailable = false;
    EXPECT_FALSE(g.CanShowAdsChests());
    adsAvailable = true;
    config->AdsChestsMechanicEnabled = false;
    EXPECT_FALSE(g.CanShowAdsChests());
}

TEST_F(FlowFixture, PrizeMachineGateBanksKeysWhenEnoughAreHeld) {
    config->GameCurrency = CurrencyTypeEnum::CoinsAndKeys;
    config->CurrentAdsProvider = AdsProvider::IronSource;
    prize->MinimalKeysForShowWindow = 3;
    prize->MaxKeysCount = 3;
    Store().SetInt("keys", 2);
    GameManager& g = Start();
    g.StartGame();
    g.IncreaseKeys();
    // This check has a side effect: the two stored keys and the one just collected are banked as
    // 3, which meets the minimum, and the collected count drops to 0. Calling it is therefore not
    // a plain query.
    EXPECT_TRUE(g.CanShowPrizeMachine());
    EXPECT_EQ(g.KeysCount, 3);
    EXPECT_EQ(g.CurrentKeysCollected, 0);
    EXPECT_EQ(Store().GetInt("keys", -1), 3);

    config->CurrentAdsProvider = AdsProvider::NoAds;
    EXPECT_FALSE(g.CanShowPrizeMachine());
    // Restores the provider so that the currency alone causes the next refusal. The three banked
    // keys are still held throughout.
    config->CurrentAdsProvider = AdsProvider::IronSource;
    config->GameCurrency = CurrencyTypeEnum::Coins;
    EXPECT_FALSE(g.CanShowPrizeMachine());
}

TEST_F(FlowFixture, LevelListCyclesAndCountsLoops) {
    levels->Levels = {"l1", "l2", "l3", "l4", "l5"};
    GameManager& g = Start();
    struct Case {
        int level, index, loop;
    };
    // With five levels the index is (level - 1) % 5 and the loop is (level - 1) / 5 + 1. Level 10
    // gives index 4 in loop 2, and level 11 wraps to index 0 in loop 3.
    for (Case c : std::vector<Case>{{1, 0, 1}, {5, 4, 1}, {6, 0, 2}, {10, 4, 2}, {11, 0, 3}}) {
        g.CurrentLevel = c.level;
        EXPECT_EQ(g.SelectNextLevel(), c.index) << c.level;
        EXPECT_EQ(g.GetLoopNumber(), c.loop) << c.level;
    }
}

TEST_F(FlowFixture, NextLevelReplacesTheOldRootAndDropsUnbankedCollections) {
    GameManager& g = Start();
    // The reference turns false once its object is destroyed, which lets the test tell a
    // switched-off root from a removed one.
    engine::Ref<engine::GameObject> first = g.CurrentLevelGO;
    g.StartGame();
    g.IncreaseCoins(3);
    g.LevelCompleted(false, false);
    int progression = g.NextLevel(false, false, false);
    EXPECT_EQ(progression, 11);  // level index 1 of the fixture's templates
    EXPECT_EQ(g.CurrentCoinsCollected, 0);
    // -1 is the default passed in, so the key was never written: the three collected coins were
    // dropped, not banked.
    EXPECT_EQ(Store().GetInt("coins", -1), -1);
    // The old root is switched off within the NextLevel call but destroyed only when a frame ends,
    // so it can still be read here and one more frame is needed below.
    EXPECT_FALSE(first->activeSelf());
    eng.RunFrames(1, 0.02f);
    EXPECT_FALSE(first);  // gone at the end of the frame
}

}  // namespace flowtest
