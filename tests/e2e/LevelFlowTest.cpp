// Whole levels played by the real binary headless: lost through a failing volume, retried from the lose
// window through an input script, and reported to the analytics log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

using RunOutput = e2e::RunResult;

RunOutput Binary(const std::string& args) { return e2e::RunBinary(args); }

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A content copy whose level list starts with a short lane ending in a failing volume.
class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            e2e::ScratchDir("dm_flow_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        std::ofstream(content / "levels" / "level_pit.json") << R"({ "name": "level_pit",
  "components": [ { "type": "LevelController", "NeededProgression": 10 } ],
  "children": [
    { "name": "Floor", "position": [0, -0.5, 10], "scale": [10, 1, 24],
      "components": [ { "type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/floor" } ] },
    { "name": "Pit", "position": [0, 1, 6], "scale": [10, 4, 1],
      "components": [ { "type": "BoxCollider", "isTrigger": true },
                      { "type": "GameEndHelper", "isFailed": true, "Tag": "Player" } ] } ] })";
        std::ofstream(content / "presets" / "levels_control.json")
            << R"({ "UseResourcesLoading": true, "Levels": ["level_pit", "level_1"] })";
        prefs = (dir / "p.sqlite3").string();
        analytics = (dir / "analytics.jsonl").string();
        e2e::MarkDailyRewardCollected(prefs);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Args(const std::string& extra) {
        return "--headless --dt 0.02 --content " + content.string() + " --prefs " + prefs + " --analytics-log " +
               analytics + " " + extra;
    }
    fs::path dir, content;
    std::string prefs, analytics;
};

}  // namespace

TEST_F(LevelFlowTest, RunningIntoAFailingVolumeLosesAndRetryReportsTheLossOnce) {
    std::string script = (dir / "script.txt").string();
    // Hold the thumb and push up: the fighter runs ahead into the pit. Then, on the lose window, retry.
    std::ofstream(script) << "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n7.0 tap RetryButton\n";
    RunOutput r = Binary(Args("--seconds 9 --input " + script));
    ASSERT_EQ(r.status, 0) << r.output;
    size_t start = r.output.find("Game state -> Start");
    size_t fail = r.output.find("Game state -> Fail");
    size_t restart = r.output.find("Game state -> Restart");
    ASSERT_NE(start, std::string::npos) << r.output;
    ASSERT_NE(fail, std::string::npos) << r.output;
    ASSERT_NE(restart, std::string::npos) << r.output;
    EXPECT_LT(start, fail);
    EXPECT_LT(fail, restart);
    EXPECT_EQ(Count(r.output, "Game state -> Done"), 0);
    EXPECT_EQ(Count(r.output, "Level index: 0"), 2) << "the same level is instantiated again";

    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("cscore", -1), 0);
    EXPECT_FALSE(store->HasKey("clevel")) << "a loss does not advance the level";

    // One start, then exactly one lose report, sent by the retry; the retried level reports its own start
    // only when it is started.
    auto lines = Lines(analytics);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    EXPECT_NE(lines[0].find("\"game_started\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"game_finished\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"level_complete\":false"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"score\":0"), std::string::npos) << lines[1];
}

// A failed level paid off with a rewarded ad on the development ad screens: the control cohort skips the
// level (no interstitial), the RushEconomy cohort revives the player in the same level.
TEST_F(LevelFlowTest, ARewardedAdSkipsOrRevivesByCohort) {
    struct Case {
        const char* cohort;
        bool skips;
    };
    for (const Case& c : {Case{"Control", true}, Case{"RushEconomy", false}}) {
        SCOPED_TRACE(c.cohort);
        fs::remove(prefs);
        {
            std::string err;
            auto store = engine::PrefsStore::Open(prefs, &err);
            ASSERT_TRUE(store);
            store->SetString("cohort", c.cohort);
        }
        e2e::MarkDailyRewardCollected(prefs);
        std::string script = (dir / "ads.txt").string();
        std::ofstream(script) << "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n"
                                 "5.0 tap SkipOrReviveButton\n6.5 tap AdsCloseButton\n";
        RunOutput r = Binary(Args("--dev-ads --seconds 8 --input " + script));
        ASSERT_EQ(r.status, 0) << r.output;
        size_t fail = r.output.find("Game state -> Fail");
        size_t done = r.output.find("Game state -> Done");
        ASSERT_NE(fail, std::string::npos) << r.output;
        ASSERT_NE(done, std::string::npos) << "the reward arrives when the ad screen closes\n" << r.output;
        EXPECT_LT(fail, done);
        EXPECT_EQ(Count(r.output, "Interstitial requested"), 0) << "a paid skip or revive shows no interstitial";
        EXPECT_EQ(Count(r.output, "Level index: 1") == 1, c.skips) << r.output;
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("clevel", 1), c.skips ? 2 : 1);
    }
}

// The shipped content, played by the built-in player: level 1 is won, the win window's way on banks the
// level and brings level 2 with an interstitial requested, and the analytics log holds the reports in
// order.
TEST(AutoplayTest, WinsLevelOneAndGoesOnToLevelTwo) {
    fs::path dir = e2e::ScratchDir("dm_autoplay");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string prefs = (dir / "p.sqlite3").string();
    std::string analytics = (dir / "a.jsonl").string();
    RunOutput r = Binary("--headless --autoplay --seconds 40 --dt 0.02 --seed 3 --prefs " + prefs +
                         " --analytics-log " + analytics);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string& log = r.output;
    size_t start = log.find("Game state -> Start");
    size_t cleaned = log.find("Zone cleaned banner");
    size_t bridge = log.find("Bridge activated");
    size_t done = log.find("Game state -> Done");
    size_t next = log.find("Game state -> Next");
    size_t interstitial = log.find("Interstitial requested");
    size_t level2 = log.find("Level index: 1");
    for (size_t at : {start, cleaned, bridge, done, next, interstitial, level2})
        ASSERT_NE(at, std::string::npos) << log;
    EXPECT_LT(start, cleaned);
    EXPECT_LT(cleaned, bridge);
    EXPECT_LT(bridge, done);
    EXPECT_LT(done, next);
    EXPECT_LT(next, level2);
    EXPECT_EQ(Count(log, "Game state -> Fail"), 0);

    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store);
    EXPECT_GE(store->GetInt("clevel", -1), 2) << "level 1 won and stored (the player may have won more)";

    auto lines = Lines(analytics);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"game_started","level":"Level 1"})");
    EXPECT_NE(lines[1].find(R"("event":"game_finished","level":"Level 1","level_complete":true)"), std::string::npos)
        << lines[1];
    fs::remove_all(dir);
}
