// Every change that grants something for one reason reaches the store as one commit: the state a kill
// straight after any commit leaves behind is either before the change or after it, never half of it.
// And the counts: stored values out of range are read as damaged, arithmetic on counts saturates.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "flow/StoredValues.h"

namespace flowtest {
namespace {

using Snapshot = std::map<std::string, std::string>;

// Records the whole store after every commit: each entry is what the next start would find after a
// kill straight after that commit.
class OneChange : public FlowFixture {
protected:
    // Call this after the test's own set-up writes: it starts from an empty list, so the commit
    // counts asserted later cover only the calls under test.
    void Watch() {
        snapshots.clear();
        // The observer holds this fixture and stays installed until TearDown, so clearing the list
        // midway in a test starts a new count without another Watch.
        Store().SetCommitObserver([this] {
            Snapshot s;
            for (const std::string& key : Store().Keys())
                if (auto raw = Store().GetRaw(key)) s[key] = raw->Text;
            snapshots.push_back(s);
        });
    }
    // The observer is detached first, since a commit during the base teardown would still call
    // into this fixture and its list.
    void TearDown() override {
        Store().SetCommitObserver(nullptr);
        FlowFixture::TearDown();
    }
    // A missing key and an empty value both come back as "", so a test that a key is gone has to
    // use count on the snapshot instead.
    static std::string Get(const Snapshot& s, const std::string& key) {
        auto it = s.find(key);
        return it == s.end() ? "" : it->second;
    }
    std::vector<Snapshot> snapshots;
};

TEST_F(OneChange, ADailyRewardItsDayAndItsTimeAreOneCommit) {
    GameManager& g = Start();
    g.DailyRewards = {{false, 30, 0}, {true, 12, 50}};
    // Start has already read the store, so the balance is set in the store and in the running game
    // alike. The first claim then gives 5 + 30 = 35.
    Store().SetInt("coins", 5);
    g.CoinsCount = 5;
    Watch();
    g.GetDailyReward(false);  // coins
    // One full day later the second entry of the list is due, and the stored time moves from 10
    // March to 11 March at the same hour.
    now = now.AddSeconds(86400);
    g.GetDailyReward(false);  // the skin
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(Get(snapshots[0], "coins"), "35");
    EXPECT_EQ(Get(snapshots[0], "cday"), "2");
    EXPECT_EQ(Get(snapshots[0], "lreward"), "2024-03-10 12:00:00");
    EXPECT_EQ(Get(snapshots[1], "skins"), "10,12");
    EXPECT_EQ(Get(snapshots[1], "cday"), "3");
    EXPECT_EQ(Get(snapshots[1], "lreward"), "2024-03-11 12:00:00");
}

TEST_F(OneChange, AWinAndItsBankingAreOneCommitEach) {
    GameManager& g = Start();
    Store().SetInt("coins", 40);
    g.CoinsCount = 40;
    g.StartGame();
    g.IncreaseCoins(7);
    g.IncreaseKeys();
    Watch();
    g.LevelCompleted(false, false);
    ASSERT_EQ(snapshots.size(), 1u) << "level number, score and the note of what is owed";
    EXPECT_EQ(Get(snapshots[0], "clevel"), "2");
    // The note carries the new level 2, the 40 coins held before the win and the 7 collected in
    // it. Banking turns these into 40 + 7 = 47 below, and removes the note in the same commit so
    // that it cannot be paid twice.
    EXPECT_EQ(Get(snapshots[0], "pbank"), "2 40 7 0 1");
    snapshots.clear();
    g.BankWin(false);
    ASSERT_EQ(snapshots.size(), 1u) << "coins, keys and the settled note";
    EXPECT_EQ(Get(snapshots[0], "coins"), "47");
    EXPECT_EQ(Get(snapshots[0], "keys"), "1");
    EXPECT_EQ(snapshots[0].count("pbank"), 0u);
}

TEST_F(OneChange, TheAccumulatedSkinAndTheEmptiedGaugeAreOneCommit) {
    GameManager& g = Start();
    config->UseSecondarySlotForAccumulatedSkins = true;
    // The gauge is full both in the store and in the game. A kill between two separate commits
    // would leave the skin with a gauge still full, or an empty gauge and no skin.
    Store().SetInt("accprogress", 100);
    g.CurrentAccumulationProgress = 100;
    Watch();
    g.UnlockAccumulatedSkin(14);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(Get(snapshots[0], "skins"), "10,14");
    EXPECT_EQ(Get(snapshots[0], "secskin"), "14");
    EXPECT_EQ(Get(snapshots[0], "accprogress"), "0");
}

TEST_F(OneChange, CoinsGivenUpOnTheWayOutOfAWinTakeTheirNoteWithThem) {
    GameManager& g = Start();
    g.StartGame();
    g.IncreaseCoins(9);
    g.LevelCompleted(false, false);
    ASSERT_TRUE(Store().HasKey("pbank"));
    g.NextLevel(false, false, true);  // left without banking
    EXPECT_FALSE(Store().HasKey("pbank")) << "the next start would pay the dropped coins";
    // Reading the settings again stands in for the next start: a note left behind would show up
    // here as 9 coins.
    g.InitializePlayerSettings();
    EXPECT_EQ(g.CoinsCount, 0);
}

TEST_F(OneChange, AStoreThatRefusesGivesTheWholeChangeUp) {
    GameManager& g = Start();
    bool stored = g.StoreTogether([&] {
        Store().SetInt("coins", 999);
        // A nested change that succeeds joins the outer one and must not end it early or drop its
        // write.
        g.StoreTogether([&] {});
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(Store().GetInt("coins", -1), 999);
    stored = g.StoreTogether([&] {
        Store().SetInt("coins", 1);
        Store().WriteTogether([] { return false; });  // an inner refusal gives the outer change up
    });
    EXPECT_FALSE(stored);
    // The 1 was written before the inner refusal, so finding 999 shows that writes already made
    // inside the change are undone.
    EXPECT_EQ(Store().GetInt("coins", -1), 999);
}

// ---- counts ----

struct DamagedCount {
    const char* key;
    long long stored;
};

class OutOfRange : public FlowFixture, public ::testing::WithParamInterface<DamagedCount> {};

TEST_P(OutOfRange, IsReadAsDamagedAndItsDefaultUsed) {
    const DamagedCount& c = GetParam();
    // The value goes in before Start, because the start is what reads it. The cast loses nothing,
    // as each listed value fits an int.
    Store().SetInt(c.key, static_cast<int>(c.stored));
    GameManager& g = Start();
    // Both maps are looked up with at, which throws on an unknown key, so a new key in the list of
    // cases needs an entry in each.
    std::map<std::string, int> read = {{"clevel", g.CurrentLevel}, {"coins", g.CoinsCount},    {"keys", g.KeysCount},
                                       {"cday", g.CurrentDay},     {"cscore", g.CurrentScore}, {"bscore", g.BestScore}};
    std::map<std::string, int> defaults = {{"clevel", 1}, {"coins", 0},  {"keys", 0},
                                           {"cday", 1},   {"cscore", 0}, {"bscore", 0}};
    EXPECT_EQ(read.at(c.key), defaults.at(c.key));
    EXPECT_EQ(Store().GetInt(c.key, 0), static_cast<int>(c.stored)) << "the stored value is kept as it is";
}

// The cases lie on both sides of the range. Level numbers begin at 1, so 0 is already too low for
// clevel, while coins and keys are tried with negative values.
INSTANTIATE_TEST_SUITE_P(Counts, OutOfRange,
                         ::testing::Values(DamagedCount{"clevel", INT_MAX}, DamagedCount{"clevel", 0},
                                           DamagedCount{"coins", -50}, DamagedCount{"coins", INT_MAX},
                                           DamagedCount{"keys", -1}, DamagedCount{"cday", INT_MAX},
                                           DamagedCount{"cscore", INT_MAX}, DamagedCount{"bscore", -7}));

TEST_F(FlowFixture, ArithmeticOnCountsStopsAtTheTop) {
    EXPECT_EQ(SaturatingAdd(MAX_STORED_COUNT, 1), MAX_STORED_COUNT);
    EXPECT_EQ(SaturatingAdd(INT_MAX, INT_MAX), MAX_STORED_COUNT);
    // The sum has a floor as well as a top: 5 - 9 = -4 is given as 0.
    EXPECT_EQ(SaturatingAdd(5, -9), 0);
    EXPECT_EQ(SaturatingMultiply(INT_MAX, 3), MAX_STORED_COUNT);
    EXPECT_EQ(SaturatingMultiply(7, -3), 0);

    // The top itself is still a valid stored value and is read back unchanged; INT_MAX lies above
    // it and is read as damaged.
    Store().SetInt("clevel", MAX_STORED_COUNT);
    Store().SetInt("coins", MAX_STORED_COUNT - 10);
    Store().SetInt("games_played", MAX_STORED_COUNT);
    GameManager& g = Start();
    EXPECT_EQ(g.CurrentLevel, MAX_STORED_COUNT);
    // Ten below the top plus 100 would pass it by 90, so the stored balance stops at the top.
    g.IncreaseCoinsAndSave(100);
    EXPECT_EQ(Store().GetInt("coins", -1), MAX_STORED_COUNT);
    config->CoinsForAdsMultiplier = 1000;
    // The balance is already full, so a wrap in the multiplication or in the addition would show
    // as a total other than the top.
    g.CurrentCoinsCollected = MAX_STORED_COUNT / 2;
    g.BankWin(true);
    EXPECT_EQ(g.CoinsCount, MAX_STORED_COUNT);
    g.StartGame();
    // The first call goes past the top from zero, the second adds to a score that already stands
    // there.
    g.IncreaseScore(INT_MAX);
    g.IncreaseScore(INT_MAX);
    EXPECT_EQ(g.CurrentScore, MAX_STORED_COUNT);
    g.LevelCompleted(false, false);
    EXPECT_EQ(Store().GetInt("clevel", -1), MAX_STORED_COUNT) << "the level number never wraps";
    EXPECT_EQ(GamesPlayedHelper::IncrementGamesPlayedCount(), MAX_STORED_COUNT);

    g.CurrentDay = MAX_STORED_COUNT;
    g.DailyRewards = {{false, 30, 0}};
    // With the last claim at the earliest time, no recent claim can explain why the day stands
    // still.
    g.LastDailyReward = LocalDateTime::Earliest();
    g.GetDailyReward(true);
    EXPECT_EQ(g.CurrentDay, MAX_STORED_COUNT);
}

TEST_F(FlowFixture, ANegativeMultiplierNeverTakesCoins) {
    // Each of the three grants below would come out negative with these settings, for example 50 *
    // -100 for the win. Each must count as nothing, leaving 50 in the game and in the store.
    config->CoinsForAdsMultiplier = -100;
    config->CoinsFromAds = -5;
    Store().SetInt("coins", 50);
    GameManager& g = Start();
    g.CurrentCoinsCollected = 50;
    g.BankWin(true);
    g.GetFreeCoins();
    g.DailyRewards = {{false, 30, 0}};
    g.GetDailyReward(true);
    EXPECT_EQ(g.CoinsCount, 50);
    EXPECT_EQ(Store().GetInt("coins", -1), 50);
}

TEST_F(FlowFixture, AHugeNoteIsDamagedAndBanksNothing) {
    Store().SetInt("clevel", 2);
    Store().SetInt("coins", 10);
    // The level and the balance agree with the store, so only the third number, too big for a
    // 32-bit int, makes this note damaged. It is dropped whole: its other amounts are not paid
    // either.
    Store().SetString("pbank", "2 10 99999999999 0 1");
    GameManager& g = Start();
    EXPECT_EQ(g.CoinsCount, 10);
    EXPECT_EQ(g.KeysCount, 0);
}

}  // namespace
}  // namespace flowtest
