// The reward windows under a (virtual) X display: the daily rewards window at first launch, the prize
// machine after a level with three keys, the ads chest on the development ad screens; each checked for
// its main elements where the layout puts them on the 1080 x 1920 canvas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/PrefsSeed.h"
#include "e2e/ScreenPng.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

using Shot = e2e::Png;

Shot LoadShot(const std::string& path) { return e2e::LoadPng(path); }

// The colour tests take 8-bit channel values with wide margins, so shading and blended edges still
// match. Gold needs g above 150 while Brown needs g below 140, so no pixel counts as both.
bool Gold(int r, int g, int b) { return r > 200 && g > 150 && b < 120; }
bool White(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
bool Blue(int r, int g, int b) { return b > 200 && r < 120 && g > 100 && g < 180; }
bool Green(int r, int g, int b) { return g > 150 && r < 120 && b < 140; }
bool Purple(int r, int g, int b) { return b > 180 && r > 100 && g < 120; }
// The chest's wood, from its lit top to its shaded foot.
bool Brown(int r, int g, int b) { return r > 80 && r < 215 && g > 40 && g < 140 && b < 90 && r > g + 30; }

// Each test gets its own content copy, prefs file and script, then runs the game once through Take
// and samples the picture it leaves.
class RewardWindowsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp here and the test body does not run, but TearDown still
        // does, with dir still empty.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
        // The last argument 0 keeps a driver the caller has already set; the game inherits the
        // variable through std::system.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Test name and process id together keep tests running at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() /
              ("dm_reward_shots_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        // A copy, because the preset is overwritten and a level added below.
        fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        std::ofstream(content / "presets" / "levels_control.json")
            << R"({ "UseResourcesLoading": true, "Levels": ["level_lane"] })";
        // The keys at z 2, 3.5 and 5 all lie before the finish at z 7, so one straight run
        // collects three before the level is won.
        std::ofstream(content / "levels" / "level_lane.json") << R"({ "name": "level_lane",
  "components": [ { "type": "LevelController", "NeededProgression": 10 } ],
  "children": [
    { "name": "Floor", "position": [0, -0.5, 10], "scale": [10, 1, 24],
      "components": [ { "type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/floor" } ] },
    { "name": "End", "position": [0, 1, 7], "scale": [10, 4, 1],
      "components": [ { "type": "BoxCollider", "isTrigger": true },
                      { "type": "GameEndHelper", "isFailed": false, "Tag": "Player" } ] },
    { "template": "collectibles/key", "position": [0, 0.8, 2] },
    { "template": "collectibles/key", "position": [0, 0.8, 3.5] },
    { "template": "collectibles/key", "position": [0, 0.8, 5] } ] })";
        prefs = (dir / "p.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game to just past atSec and returns the picture taken then: for 1.5 the run lasts
    // 1.6 s, five steps of 0.02 beyond the shot. It returns a value, so it can't use ASSERT;
    // callers check for an empty picture themselves.
    Shot Take(const std::string& extra, double atSec, const std::string& scriptText) {
        std::string script = (dir / "script.txt").string();
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game reads it.
        std::ofstream(script) << scriptText;
        std::string png = (dir / "shot.png").string();
        std::string cmd = std::string(DM_BINARY) + " --dt 0.02 --seconds " + std::to_string(atSec + 0.1) +
                          " --screenshot " + png + " --screenshot-at " + std::to_string(atSec) + " --content " +
                          content.string() + " --prefs " + prefs + " --input " + script + " " + extra +
                          " > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Shot s = LoadShot(png);
        // Half the 1080 x 1920 canvas each way, so the fractions the tests pass to Share fit both.
        EXPECT_EQ(s.w, 540);
        EXPECT_EQ(s.h, 960);
        return s;
    }

    fs::path dir, content;
    std::string prefs;
};

// Ends in a newline so that a test can append its own taps, which come after the release at 4.0.
const char* RUN_UP_THE_LANE = "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n";

}  // namespace

TEST_F(RewardWindowsScreenshotTest, DailyRewardsWindowAtFirstLaunch) {
    // Prefs are left unseeded, so no reward counts as collected and the window opens without any
    // input.
    Shot s = Take("--now \"2026-12-20 09:00:00\"", 1.5, "");
    ASSERT_FALSE(s.rgba.empty());
    EXPECT_GT(s.Share(0.25f, 0.23f, 0.75f, 0.27f, White), 0.1) << "the title";
    EXPECT_GT(s.Share(0.10f, 0.32f, 0.26f, 0.42f, Gold), 0.3) << "day 1, today, on the active background";
    EXPECT_GT(s.Colours(0.56f, 0.33f, 0.66f, 0.40f), 4) << "day 3 shows the skin's icon, not a plain square";
    EXPECT_GT(s.Share(0.14f, 0.65f, 0.46f, 0.685f, Blue), 0.6) << "collect";
    EXPECT_GT(s.Share(0.54f, 0.65f, 0.86f, 0.685f, Green), 0.6) << "collect tripled for an ad";
}

TEST_F(RewardWindowsScreenshotTest, PrizeMachineAfterALevelWithThreeKeys) {
    e2e::MarkDailyRewardCollected(prefs);
    Shot s = Take("", 9.0, std::string(RUN_UP_THE_LANE) + "7.5 tap ContinueButton\n");
    ASSERT_FALSE(s.rgba.empty());
    EXPECT_GT(s.Share(0.2f, 0.14f, 0.8f, 0.17f, Gold), 0.1) << "the title";
    // The nine boxes: three rows of three, 310 canvas units apart.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Columns fall at about 0.213, 0.5 and 0.787 of the width.
            float cx = 0.5f + (col - 1) * 310.0f / 1080.0f;
            // Canvas offsets grow upwards from the centre and picture fractions grow downwards,
            // hence the minus. Row 0 has offset 120 and lands at 0.4375; rows 1 and 2 land near
            // 0.589 and 0.740.
            float cy = 0.5f - (-170.0f + (1 - row) * 290.0f) / 1920.0f;
            EXPECT_GT(s.Share(cx - 0.08f, cy - 0.03f, cx + 0.08f, cy + 0.03f, Purple), 0.4) << "box " << row * 3 + col;
        }
    EXPECT_GT(s.Share(0.2f, 0.31f, 0.8f, 0.35f, Gold), 0.05)
        << "three key icons above the boxes (drawn as keys, so thinner than squares)";
    EXPECT_GT(s.Share(0.1f, 0.84f, 0.9f, 0.88f, White), 0.03) << "the caption under the boxes";
}

TEST_F(RewardWindowsScreenshotTest, AdsChestOnTheThirdLevel) {
    {
        std::string err;
        // The inner block closes this store before the seeding call and the game open the same
        // file.
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store);
        store->SetInt("clevel", 2);
    }
    e2e::MarkDailyRewardCollected(prefs);
    // The lane has keys but no coins, so the win window offers no ad for tripled coins: continue, and
    // the chest follows.
    Shot s = Take("--dev-ads", 10.2, std::string(RUN_UP_THE_LANE) + "7.5 tap ContinueButton\n");
    ASSERT_FALSE(s.rgba.empty());
    EXPECT_GT(s.Share(0.2f, 0.20f, 0.8f, 0.24f, Gold), 0.1) << "the title";
    // This and the next check sample one rectangle; their colours can't overlap, so the two shares
    // are separate parts of it.
    EXPECT_GT(s.Share(0.32f, 0.34f, 0.68f, 0.48f, Brown), 0.25) << "the closed chest's wood";
    EXPECT_GT(s.Share(0.32f, 0.34f, 0.68f, 0.48f, Gold), 0.1) << "and its gold bands and lock";
    EXPECT_GT(s.Share(0.2f, 0.63f, 0.8f, 0.68f, Green), 0.6) << "open for an ad";
    EXPECT_GT(s.Share(0.3f, 0.73f, 0.7f, 0.76f, White), 0.05) << "skip, shown after its delay";
}
