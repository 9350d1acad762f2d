// The customize window in the running game: a scripted session buys a skin with coins, and a
// screenshot under a (virtual) X display shows the window's main elements where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "e2e/ScreenPng.h"
#include "engine/device/PrefsStore.h"

// Static, so it does not clash with the screenshot suite linked into the same binary.

namespace fs = std::filesystem;

namespace {

struct CustomizeRun {
    fs::path dir;
    std::string prefs;

    explicit CustomizeRun(const char* name) {
        dir = fs::temp_directory_path() / (std::string("dm_customize_") + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "p.sqlite3").string();
        e2e::MarkDailyRewardCollected(prefs);  // keep the daily window from taking the first press
    }
    ~CustomizeRun() { fs::remove_all(dir); }

    // A player who has saved up coins and owns the given skins.
    void Seed(int coins, const std::string& skins, int current) {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        store->SetInt("coins", coins);
        store->SetString("skins", skins);
        store->SetInt("cskin", current);
    }
    std::string Script(const std::string& text) {
        std::string path = (dir / "run.txt").string();
        std::ofstream(path) << text;
        return path;
    }
};

}  // namespace

TEST(CustomizeWindowE2E, AScriptedSessionBuysASkinWithCoinsAndWearsIt) {
    CustomizeRun run("buy");
    ASSERT_NO_FATAL_FAILURE(run.Seed(250, "10", 10));
    std::string script = run.Script("1.0 tap SkinsButton\n2.0 tap UnlockRandomButton\n6.0 tap SkinsCloseButton\n");
    e2e::RunResult r =
        e2e::RunBinary("--headless --dt 0.02 --seconds 7 --seed 5 --prefs " + run.prefs + " --input " + script);
    ASSERT_EQ(r.status, 0) << r.output;

    std::string err;
    auto store = engine::PrefsStore::Open(run.prefs, &err);
    ASSERT_TRUE(store) << err;
    EXPECT_EQ(store->GetInt("coins"), 150) << "the first skin bought costs 100";
    std::string skins = store->GetString("skins");
    ASSERT_EQ(skins.rfind("10,", 0), 0u) << skins;
    int bought = std::stoi(skins.substr(3));
    EXPECT_GE(bought, 11);
    EXPECT_LE(bought, 19) << "a common skin of the first page";
    EXPECT_EQ(store->GetInt("cskin"), bought) << "worn at once";
}

// The random unlock draws from its own generator; --seed must reach it, so a run can be replayed and
// different seeds give different skins.
TEST(CustomizeWindowE2E, TheRandomUnlockFollowsTheSeed) {
    auto buy = [](int seed, int round) {
        CustomizeRun run(("seed" + std::to_string(seed) + "_" + std::to_string(round)).c_str());
        run.Seed(250, "10", 10);
        std::string script = run.Script("1.0 tap SkinsButton\n2.0 tap UnlockRandomButton\n6.0 tap SkinsCloseButton\n");
        e2e::RunResult r = e2e::RunBinary("--headless --dt 0.02 --seconds 7 --seed " + std::to_string(seed) +
                                          " --prefs " + run.prefs + " --input " + script);
        EXPECT_EQ(r.status, 0) << r.output;
        std::string err;
        auto store = engine::PrefsStore::Open(run.prefs, &err);
        return store ? store->GetInt("cskin") : -1;
    };
    const int first = buy(5, 1);
    EXPECT_EQ(buy(5, 2), first) << "the same seed buys the same skin";
    std::set<int> bought{first};
    for (int seed : {1, 2, 3, 4}) bought.insert(buy(seed, 1));
    EXPECT_GT(bought.size(), 1u) << "five seeds, nine locked skins: not all the same draw";
}

namespace {
using e2e::Png;

Png Load(const std::string& path) { return e2e::LoadPng(path); }
}  // namespace

// Owned skins 10, 11, 12 (11 worn) and the rest of the first page locked: the shot is taken once the
// window has settled, with the worn skin turning in the preview.
TEST(CustomizeWindowE2E, ScreenshotShowsPreviewColoursCellsPriceAndButtons) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CustomizeRun run("shot");
    ASSERT_NO_FATAL_FAILURE(run.Seed(450, "10,11,12", 11));
    std::string script = run.Script("1.0 tap SkinsButton\n");
    std::string png = (run.dir / "customize.png").string();
    e2e::RunResult r = e2e::RunBinary("--dt 0.02 --seconds 2.6 --screenshot " + png + " --screenshot-at 2.5 --prefs " +
                                      run.prefs + " --input " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    Png shot = Load(png);
    ASSERT_EQ(shot.w, 540);
    ASSERT_EQ(shot.h, 960);

    auto backdrop = [](int r, int g, int b) {
        return std::abs(r - 0x1C) < 6 && std::abs(g - 0x1F) < 6 && std::abs(b - 0x28) < 6;
    };
    auto red = [](int r, int g, int b) { return r > 170 && g < 90 && b < 90; };  // skin 11's suit
    auto green = [](int r, int g, int b) { return g > 150 && r < 100 && b < 110; };
    auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    auto purple = [](int r, int g, int b) { return r > 120 && r < 160 && g < 90 && b > 190; };
    // The level is hidden behind the garage's backdrop, and the worn skin stands in the preview.
    EXPECT_GT(shot.Share(0.0f, 0.1f, 0.2f, 0.3f, backdrop), 0.9) << "backdrop beside the preview";
    EXPECT_GT(shot.Share(0.3f, 0.1f, 0.7f, 0.33f, red), 0.01) << "the worn red skin in the preview";
    EXPECT_GT(shot.Share(0.3f, 0.02f, 0.9f, 0.07f, white), 0.05) << "the title";
    // Without a banner the controls below the preview sit lower by the banner's strip (110 of 1920
    // canvas units) and the preview grows by as much.
    const float down = 110.0f / 1920.0f;
    // Colour panel: the first swatch is the worn skin's own suit colour (unlocked), the new-colour button
    // sits beside the locked ones.
    EXPECT_GT(shot.Share(0.07f, 0.345f + down, 0.15f, 0.385f + down, red), 0.8) << "the worn skin's first colour";
    EXPECT_GT(shot.Share(0.55f, 0.345f + down, 0.92f, 0.385f + down, purple), 0.5) << "new-colour button";
    // Cells: the worn cell (second of the first row) has the green frame, a locked cell (fourth) is dark.
    EXPECT_GT(shot.Share(0.232f, 0.464f + down, 0.397f, 0.556f + down, green), 0.12) << "frame of the worn cell";
    EXPECT_LT(shot.Share(0.047f, 0.464f + down, 0.212f, 0.556f + down, green), 0.02)
        << "no frame on an owned cell not worn";
    auto dark = [](int r, int g, int b) { return r < 30 && g < 35 && b < 45; };
    EXPECT_GT(shot.Share(0.61f, 0.47f + down, 0.79f, 0.55f + down, dark), 0.6) << "a locked cell";
    EXPECT_LT(shot.Share(0.05f, 0.47f + down, 0.21f, 0.55f + down, dark), 0.3) << "an owned cell shows its icon";
    // The buy button carries the price (third common skin: 300) and the close button sits below it.
    EXPECT_GT(shot.Share(0.05f, 0.745f + down, 0.63f, 0.82f + down, green), 0.5) << "buy button";
    EXPECT_GT(shot.Share(0.52f, 0.76f + down, 0.62f, 0.8f + down, white), 0.1) << "its price";
    EXPECT_GT(shot.Share(0.25f, 0.85f + down, 0.75f, 0.9f + down, [](int r, int, int b) { return b > 200 && r < 120; }),
              0.5)
        << "close";
}
