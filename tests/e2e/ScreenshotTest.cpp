// The window build under a (virtual) X display: screenshots of the loading screen and the main screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "e2e/ScreenPng.h"

// The PNG reader's implementation, once for the suite (ScreenPng.h and DevCanvasTest.cpp declare it).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

using e2e::Png;

Png Load(const std::string& path) { return e2e::LoadPng(path); }

// Returns the raw status of std::system, so 0 means the shell ran the game and it exited with 0.
// The run lasts 0.1 s past the shot so that its moment falls inside the run: a shot at 1.0 asks
// for 1.1 seconds, five more steps of 0.02. Paths go into the command unquoted, so they must hold
// no spaces.
int Shoot(const std::string& png, double atSec, const std::string& prefs) {
    std::string cmd = std::string(DM_BINARY) + " --dt 0.02 --seconds " + std::to_string(atSec + 0.1) +
                      " --screenshot " + png + " --screenshot-at " + std::to_string(atSec) + " --prefs " + prefs +
                      " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

}  // namespace

TEST(ScreenshotTest, LoadingScreenAndMainScreenShowTheirElements) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    // The last argument 0 keeps a driver already set in the environment; the game inherits the
    // variable through std::system.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::path dir = e2e::ScratchDir("dm_shots");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string prefs = (dir / "p.sqlite3").string();
    // Both shots below use this one store, so it is prepared once, before the first start.
    e2e::MarkDailyRewardCollected(prefs);

    ASSERT_EQ(Shoot((dir / "load.png").string(), 0.1, prefs), 0);
    Png load = Load((dir / "load.png").string());
    // A picture that could not be read has width 0, and Share gives 0 for an empty box, so without
    // this stop the "nothing gold" check below would pass on no picture at all.
    ASSERT_EQ(load.w, 540);
    ASSERT_EQ(load.h, 960);
    EXPECT_GT(load.DistinctColours(), 2) << "not blank";
    // The title sits above the centre, the progress bar below it.
    auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; };
    // On 960 rows the box covers rows 268 to 363; one pixel in twenty must be gold, as letters
    // fill only a little of their box.
    EXPECT_GT(load.Share(0.1f, 0.28f, 0.9f, 0.38f, gold), 0.05) << "gold title above the centre";
    EXPECT_EQ(load.Share(0.1f, 0.6f, 0.9f, 0.9f, gold), 0.0) << "nothing gold in the lower part";

    ASSERT_EQ(Shoot((dir / "main.png").string(), 1.0, prefs), 0);
    Png main = Load((dir / "main.png").string());
    ASSERT_EQ(main.w, 540);
    EXPECT_GT(main.DistinctColours(), 2);
    EXPECT_GT(main.BrightShare(0.3f, 0.19f, 0.7f, 0.225f), 0.08)
        << "level title under the progress bar, above the best score";
    EXPECT_GT(main.BrightShare(0.1f, 0.81f, 0.9f, 0.87f), 0.02) << "tap-and-hold hint near the bottom";
    // Each channel may differ by at most 7, so red 0x2E (46) matches from 39 to 53.
    auto background = [](int r, int g, int b) {
        return std::abs(r - 0x2E) < 8 && std::abs(g - 0x4A) < 8 && std::abs(b - 0x7A) < 8;
    };
    EXPECT_LT(main.Share(0.1f, 0.4f, 0.9f, 0.6f, background), 0.5) << "the middle shows the level, not the empty sky";
    fs::remove_all(dir);
}

// The win and lose windows over a level: a lane that ends in a finish (or a failing) volume, run into with
// a scripted drag, shot after the window's delay.
TEST(ScreenshotTest, WinAndLoseWindowsShowTheirTitlesAndButtons) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::path dir = e2e::ScratchDir("dm_window_shots");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path content = dir / "content";
    // The test rewrites a preset and adds a level, so it works on its own copy of the content.
    fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "presets" / "levels_control.json")
        << R"({ "UseResourcesLoading": true, "Levels": ["level_lane"] })";
    std::string script = (dir / "run.txt").string();
    // The pointer goes down at 0.5 s, moves once at 0.6 s and stays held until 4.0 s, two seconds
    // before the shot. The temporary stream closes at the end of the statement, so the script is
    // on disk before the game starts.
    std::ofstream(script) << "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n";

    struct Case {
        bool failed;
        const char* png;
    };
    for (const Case& c : {Case{false, "win.png"}, Case{true, "lose.png"}}) {
        SCOPED_TRACE(c.png);
        // Written anew for each case; only isFailed differs. The trigger has the floor's x
        // position and x scale of 10, so it spans the lane's width.
        std::ofstream(content / "levels" / "level_lane.json")
            << R"({ "name": "level_lane",
  "components": [ { "type": "LevelController", "NeededProgression": 10 } ],
  "children": [
    { "name": "Floor", "position": [0, -0.5, 10], "scale": [10, 1, 24],
      "components": [ { "type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/floor" } ] },
    { "name": "End", "position": [0, 1, 6], "scale": [10, 4, 1],
      "components": [ { "type": "BoxCollider", "isTrigger": true },
                      { "type": "GameEndHelper", "isFailed": )"
            << (c.failed ? "true" : "false") << R"(, "Tag": "Player" } ] } ] })";
        std::string png = (dir / c.png).string();
        // A store for each case keeps the lose run from starting with what the win run saved.
        std::string prefs = (dir / (std::string(c.png) + ".sqlite3")).string();
        e2e::MarkDailyRewardCollected(prefs);
        std::string cmd = std::string(DM_BINARY) + " --dt 0.02 --seconds 6.2 --screenshot " + png +
                          " --screenshot-at 6 --input " + script + " --content " + content.string() + " --prefs " +
                          prefs + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        Png shot = Load(png);
        ASSERT_EQ(shot.w, 540);
        if (!c.failed) {
            auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; };
            auto green = [](int r, int g, int b) { return g > 150 && r < 120 && b < 140; };
            EXPECT_GT(shot.Share(0.1f, 0.14f, 0.9f, 0.19f, gold), 0.05) << "the win title";
            // A filled button must cover over half of its box, while 5% is enough for a title's
            // thin letters.
            EXPECT_GT(shot.Share(0.2f, 0.575f, 0.8f, 0.635f, green), 0.5) << "the continue button";
        } else {
            auto red = [](int r, int g, int b) { return r > 200 && g < 140 && b < 140; };
            auto blue = [](int r, int g, int b) { return b > 200 && r < 120 && g < 200; };
            EXPECT_GT(shot.Share(0.2f, 0.14f, 0.8f, 0.19f, red), 0.05) << "the lose title";
            EXPECT_GT(shot.Share(0.2f, 0.6f, 0.8f, 0.66f, blue), 0.5) << "the retry button";
        }
        // Text shrinks with its element: banners waiting at scale 0 draw nothing over the window.
        auto orange = [](int r, int g, int b) { return r > 200 && g > 60 && g < 140 && b < 90; };
        // Checked for both windows; the 1% limit tolerates a few stray pixels.
        EXPECT_LT(shot.Share(0.1f, 0.36f, 0.9f, 0.41f, orange), 0.01);
    }
    // A failed ASSERT returns before this line and leaves the folder with its pictures; a failed
    // EXPECT still gets here and deletes them.
    fs::remove_all(dir);
}
