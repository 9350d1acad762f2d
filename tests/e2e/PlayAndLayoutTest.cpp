// The real binary, headless: a revived player plays on and wins, the shipped level scores and reports
// its score, scripted taps only reach what is on screen, and the
// layout check passes on the main screen, in play and on the win and lose windows of both cohorts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The block of one layout check ("at T s layout check: ...") out of a run's output.
std::string LayoutAt(const std::string& output, const std::string& seconds) {
    size_t start = output.find("at " + seconds + " s layout check:");
    if (start == std::string::npos) return {};
    size_t end = output.find("\nat ", start + 1);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A lane that ends in a failing volume with the finish behind it, or in one end volume of either kind.
std::string Lane(const std::string& ends) {
    return R"({ "name": "level_lane",
  "components": [ { "type": "LevelController", "NeededProgression": 1 } ],
  "children": [
    { "name": "Floor", "position": [0, -0.5, 12], "scale": [10, 1, 30],
      "components": [ { "type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/floor" } ] }, )" +
           ends + " ] }";
}
std::string EndVolume(const std::string& name, float z, bool failed) {
    return R"({ "name": ")" + name + R"(", "position": [0, 1, )" + std::to_string(z) +
           R"(], "scale": [10, 4, 1], "components": [ { "type": "BoxCollider", "isTrigger": true },
        { "type": "GameEndHelper", "isFailed": )" +
           (failed ? "true" : "false") + R"(, "Tag": "Player" } ] })";
}

class PlayAndLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            e2e::ScratchDir(std::string("dm_play_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        prefs = (dir / "p.sqlite3").string();
        e2e::MarkDailyRewardCollected(prefs);  // keep the daily window from taking the scripted presses
        analytics = (dir / "a.jsonl").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void UseLane(const std::string& ends) {
        std::ofstream(content / "levels" / "level_lane.json") << Lane(ends);
        for (const char* preset : {"levels_control.json", "levels_rush.json"})
            std::ofstream(content / "presets" / preset)
                << R"({ "UseResourcesLoading": true, "Levels": ["level_lane"] })";
    }
    void Cohort(const std::string& name) {
        fs::remove(prefs);
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        store->SetString("cohort", name);
        store.reset();
        e2e::MarkDailyRewardCollected(prefs);
    }
    std::string Script(const std::string& text) {
        std::string path = (dir / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    e2e::RunResult Run(const std::string& extra) {
        return e2e::RunBinary("--headless --dt 0.02 --content " + content.string() + " --prefs " + prefs +
                              " --analytics-log " + analytics + " " + extra);
    }
    std::vector<std::string> Analytics() const {
        std::ifstream in(analytics);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    fs::path dir, content;
    std::string prefs, analytics;
};

// Running into the pit loses; the revive ad brings the lose window down and the tap-to-start area
// back; tapping it and running on reaches the finish and wins the same level.
TEST_F(PlayAndLayoutTest, ARevivedPlayerPlaysOnAndWinsTheLevel) {
    UseLane(EndVolume("Pit", 6, true) + ", " + EndVolume("Finish", 12, false));
    Cohort("RushEconomy");  // the cohort whose lose mechanic is Revive
    std::string script = Script(
        "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n"         // into the pit
        "5.0 tap SkipOrReviveButton\n6.5 tap AdsCloseButton\n"  // the revive ad, watched to its end
        "7.5 tap TapAndHoldHint\n"
        "8.0 down 0.5 0.6\n8.1 move 0.5 0.45\n11.5 up\n");  // on to the finish
    e2e::RunResult r = Run("--dev-ads --seconds 12 --input " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string& log = r.output;
    size_t fail = log.find("Game state -> Fail");
    size_t revive = log.find("Game state -> Done", fail);
    size_t restart = log.find("Game state -> Start", revive);
    size_t win = log.find("Game state -> Done", restart);
    ASSERT_NE(fail, std::string::npos) << log;
    ASSERT_NE(revive, std::string::npos) << "the revive is granted when the ad screen closes\n" << log;
    ASSERT_NE(restart, std::string::npos) << "the start area brings play back\n" << log;
    ASSERT_NE(win, std::string::npos) << "the level can still be won\n" << log;
    EXPECT_EQ(Count(log, "Level index: 0"), 1) << "the same level instance goes on";

    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("clevel", 1), 2) << "the win is stored";
    // One start report (a revive does not report again), then the win with the revive counted.
    auto lines = Analytics();
    ASSERT_EQ(lines.size(), 2u) << log;
    EXPECT_NE(lines[0].find("\"game_started\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"level_complete\":true"), std::string::npos) << lines[1];
}

// The shipped first level, played by the built-in player: its kills score, the win window shows the
// score, the win report carries it and the best score is stored.
TEST_F(PlayAndLayoutTest, TheAutoplayerWinsWithAScoreTheWindowAndTheReportShow) {
    e2e::RunResult r = e2e::RunBinary("--headless --autoplay --dt 0.02 --seed 3 --seconds 13.4 --prefs " + prefs +
                                      " --analytics-log " + analytics + " --layout-check-at 13.3");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_NE(r.output.find("Game state -> Done"), std::string::npos) << r.output;
    auto lines = Analytics();
    ASSERT_GE(lines.size(), 2u) << r.output;
    const std::string& won = lines[1];
    ASSERT_NE(won.find("\"level_complete\":true"), std::string::npos) << won;
    size_t at = won.find("\"score\":");
    ASSERT_NE(at, std::string::npos) << won;
    int score = std::stoi(won.substr(at + 8));
    EXPECT_GT(score, 0) << won;

    std::string window = LayoutAt(r.output, "13.32");
    ASSERT_NE(window.find("Gui/WinWindow/Title"), std::string::npos) << "the win window is up\n" << window;
    EXPECT_NE(
        window.find("AdditionalInfoGroup/AdditionalScore  [x 240..840, y 555..655]  \"" + std::to_string(score) + "\""),
        std::string::npos)
        << window;
    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("bscore", 0), score);
}

// Taps name what a player can see: a window resting hidden cannot be tapped, and the script stops.
TEST_F(PlayAndLayoutTest, ATapOnAHiddenElementStopsTheRunWithAnError) {
    e2e::RunResult r = Run("--seconds 3 --input " + Script("1.0 tap RetryButton\n"));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("input script line 1: no visible element named 'RetryButton' to tap"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Game state -> Restart"), std::string::npos);
}

// The layout check on the screens a player meets. The main screen at rest; play with the combo label,
// a power banner and the ad banner up, then with the zone-cleaned banner (the built-in player's first
// level, where those moments fall at these times); the win and lose windows of both cohorts.
TEST_F(PlayAndLayoutTest, LayoutCheckPassesOnTheMainScreenInPlayAndOnTheWindows) {
    {
        e2e::RunResult r = Run("--dev-ads --seconds 2.1 --layout-check-at 2");
        EXPECT_EQ(r.status, 0) << r.output;
        std::string main = LayoutAt(r.output, "2.02");
        EXPECT_NE(main.find("0 undeclared overlaps"), std::string::npos) << main;
        for (const char* seen : {"Gui/MainScreen/LevelLabel", "Gui/TapAndHoldHint", "Gui/MainScreen/SkinsButton",
                                 "Gui/ScorePanel/BestScore", "Gui/CurrencyPanel/Keys/Key0/Empty", "AdsBanner"})
            EXPECT_NE(main.find(seen), std::string::npos) << seen << "\n" << main;
    }
    {
        // The other cohort's main screen: the stage dots of the semaphore look instead of the bar.
        Cohort("RushEconomy");
        e2e::RunResult r =
            e2e::RunBinary("--headless --dt 0.02 --dev-ads --seconds 2.1 --layout-check-at 2 --prefs " + prefs);
        EXPECT_EQ(r.status, 0) << r.output;
        std::string main = LayoutAt(r.output, "2.02");
        EXPECT_NE(main.find("0 undeclared overlaps"), std::string::npos) << main;
        EXPECT_NE(main.find("Gui/ScorePanel/ProgressPoints/Stage1/Unlit"), std::string::npos) << main;
        EXPECT_EQ(main.find("Gui/ScorePanel/ProgressPoints/Stage2"), std::string::npos) << "level 1 has two stages\n"
                                                                                        << main;
    }
    {
        fs::remove(prefs);
        e2e::MarkDailyRewardCollected(prefs);
        e2e::RunResult r = e2e::RunBinary("--headless --autoplay --dev-ads --dt 0.02 --seed 3 --seconds 5.1 --prefs " +
                                          prefs + " --layout-check-at 3.5 --layout-check-at 5");
        EXPECT_EQ(r.status, 0) << r.output;
        std::string fight = LayoutAt(r.output, "3.52");
        EXPECT_NE(fight.find("0 undeclared overlaps"), std::string::npos) << fight;
        for (const char* seen : {"Gui/ComboLabel/Proxy/Count", "Gui/GameplayBanners/SuperPower/Text", "Gui/Fever/Fill",
                                 "Gui/ScorePanel/Score", "Gui/BannersBG", "AdsBanner"})
            EXPECT_NE(fight.find(seen), std::string::npos) << seen << "\n" << fight;
        std::string cleaned = LayoutAt(r.output, "5.02");
        EXPECT_NE(cleaned.find("0 undeclared overlaps"), std::string::npos) << cleaned;
        EXPECT_NE(cleaned.find("Gui/GameplayBanners/ZoneCleaned/Text"), std::string::npos) << cleaned;
    }
    struct Case {
        const char* cohort;
        bool failed;
        bool coin;          // a coin on the way: the win has coins to multiply
        const char* shows;  // an element only that window's group has
    } cases[] = {{"Control", false, true, "MultiplyCoinsGroup/MultiplyButton/AdBadge"},
                 {"Control", false, false, "ContinueGroupWin/ContinueButton"},
                 {"RushEconomy", false, true, "BothMechanicsGroup/MultiplyButton"},
                 {"Control", true, false, "SkipOrRevieveGroup/Countdown/Number"},
                 {"RushEconomy", true, false, "SkipOrRevieveGroup/SkipOrReviveButton/AdBadge"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cohort) + (c.failed ? " lose" : " win") + (c.coin ? " with a coin" : ""));
        const std::string coin = R"({ "template": "collectibles/coin_small", "position": [0, 0.8, 3] }, )";
        UseLane((c.coin ? coin : std::string()) + EndVolume("End", 6, c.failed));
        Cohort(c.cohort);
        e2e::RunResult r = Run("--dev-ads --seconds 6.1 --layout-check-at 6 --input " +
                               Script("0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n"));
        EXPECT_EQ(r.status, 0) << r.output;
        std::string window = LayoutAt(r.output, "6.02");
        EXPECT_NE(window.find("0 undeclared overlaps"), std::string::npos) << window;
        EXPECT_NE(window.find(c.failed ? "Gui/LoseWindow/Title" : "Gui/WinWindow/Title"), std::string::npos) << window;
        EXPECT_NE(window.find(c.shows), std::string::npos) << window;
        EXPECT_EQ(window.find("(fading)"), std::string::npos) << "the window is at rest\n" << window;
    }
}

}  // namespace
