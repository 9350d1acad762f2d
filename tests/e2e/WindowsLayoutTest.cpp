// The layout check of the real binary over every window and state a player can reach, in each of the
// five languages: the main screen, the HUD in play, the win window (with and without coins to triple),
// the lose window's skip and revive offers and its retry, the settings, the skins window's pages, the
// free-coins notice, the daily reward due and waiting, the prize machine open and closing, the ads
// chest closed and opened, the rate window, the error window and the developer panel. Each state is
// checked at rest: an undeclared overlap fails the run, and each block must show the state's own
// element, so a script that stopped reaching a window cannot pass by checking the one before it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

std::string LayoutAt(const std::string& output, const std::string& seconds) {
    size_t start = output.find("at " + seconds + " s layout check:");
    if (start == std::string::npos) return {};
    size_t end = output.find("\nat ", start + 1);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A straight lane: the items on it, then one end volume (a finish, or a pit that loses).
std::string Lane(const std::string& items, bool failed) {
    return R"({ "name": "level_lane", "components": [ { "type": "LevelController", "NeededProgression": 1 } ],
  "children": [ { "name": "Floor", "position": [0, -0.5, 12], "scale": [10, 1, 30],
      "components": [ { "type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/floor" } ] }, )" +
           items + R"({ "name": "End", "position": [0, 1, 6], "scale": [10, 4, 1],
      "components": [ { "type": "BoxCollider", "isTrigger": true },
        { "type": "GameEndHelper", "isFailed": )" +
           (failed ? "true" : "false") + R"(, "Tag": "Player" } ] } ] })";
}

const char* RUN_UP = "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n";
const char* COIN = R"({ "template": "collectibles/coin_small", "position": [0, 0.8, 3] }, )";
const char* KEYS = R"({ "template": "collectibles/key", "position": [0, 0.8, 2] },
    { "template": "collectibles/key", "position": [0, 0.8, 3.5] },
    { "template": "collectibles/key", "position": [0, 0.8, 5] }, )";

struct Check {
    const char* at;     // game seconds of the check, as --layout-check-at takes them
    const char* shows;  // an element only that state has on screen
};

struct Scenario {
    const char* name;
    const char* cohort;
    int level;            // the stored "clevel"
    bool dailyDue;        // leave the daily reward due at start
    const char* lane;     // "" for the shipped levels, else "win", "lose" or "keys"
    std::string script;   // input script
    std::string options;  // further options
    std::vector<Check> checks;
    bool lockedStore = false;  // another process holds the store: the error window
};

std::vector<Scenario> Scenarios() {
    const std::string run(RUN_UP);
    return {
        {"menus",
         "Control",
         1,
         false,
         "",
         "1.2 tap SettingsButton\n3.0 tap CloseButton\n3.6 tap SkinsButton\n5.1 tap NextPage\n6.5 tap NextPage\n"
         "7.9 tap NextPage\n9.3 tap SkinsCloseButton\n10.5 tap FreeCoinsButton\n",
         "",
         {{"1", "Gui/MainScreen/SkinsButton"},
          {"2.5", "Gui/SettingsWindow/Panel"},
          {"5", "Gui/SkinsWindow/Content/NextPage"},
          {"6.4", "Gui/SkinsWindow/Content/PreviousPage"},
          {"7.8", "Gui/SkinsWindow/Content/Pages"},
          {"9.2", "Gui/SkinsWindow/Content/Pages"},
          {"10.8", "Gui/MainScreen/FreeCoinsNotice/Text"}}},
        {"daily",
         "Control",
         1,
         true,
         "",
         "1.8 tap CollectButton\n",
         "",
         {{"1.5", "DailiesWindow/Content/ButtonsGroup/CollectButton"},
          {"3", "DailiesWindow/Content/CounterGroup/Counter"}}},
        {"play", "Control", 1, false, "", "", "--autoplay", {{"3.5", "Gui/ScorePanel/Score"}}},
        {"win_multiply",
         "Control",
         1,
         false,
         "win",
         run,
         "--dev-ads",
         {{"6", "MultiplyCoinsGroup/MultiplyButton/AdBadge"}}},
        {"win_continue",
         "Control",
         1,
         false,
         "keys",
         run + "7.5 tap ContinueButton\n9.0 tap PrizeBox0\n"
               "10.0 tap PrizeBox4\n11.0 tap PrizeBox8\n12.5 tap TapToContinue\n",
         "",
         {{"6", "ContinueGroupWin/ContinueButton"}, {"9", "PrizeBox8"}, {"12", "TapToContinue"}, {"12.6", "Gui"}}},
        {"lose_skip",
         "Control",
         1,
         false,
         "lose",
         run,
         "--dev-ads",
         {{"6", "SkipOrRevieveGroup/Countdown/Number"}, {"11", "ContinueGroupLose/RetryButton"}}},
        {"lose_revive",
         "RushEconomy",
         1,
         false,
         "lose",
         run,
         "--dev-ads",
         {{"6", "SkipOrRevieveGroup/SkipOrReviveButton/AdBadge"}}},
        {"ads_chest",
         "Control",
         2,
         false,
         "win",
         run + "7.5 tap NoThanksButton\n10.5 tap OpenChestButton\n"
               "12.0 tap AdsCloseButton\n",
         "--dev-ads",
         {{"10.2", "OpenChestButton"}, {"13.2", "CoinsReward/Rays"}}},
        {"rate", "RushEconomy", 5, false, "win", run + "7.5 tap ContinueButton\n", "", {{"9", "RateAppWindow/Panel"}}},
        {"developer", "Control", 1, false, "", "1.0 key F2\n", "--dev", {{"2", "DevPanel/CohortDropdown/Arrow"}}},
        {"error", "Control", 1, false, "", "", "", {{"1.5", "ErrorWindow/Panel"}}, true},
    };
}

class WindowsLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        dir = e2e::ScratchDir(std::string("dm_windows_layout_") + GetParam());
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The content folder a scenario plays: the shipped levels, or the lane as the only level.
    std::string ContentFor(const Scenario& s) {
        if (std::string(s.lane).empty()) return DM_TEST_CONTENT_DIR;
        const std::string lane = s.lane;
        const std::string items = lane == "win" ? COIN : lane == "keys" ? KEYS : "";
        std::ofstream(content / "levels" / "level_lane.json") << Lane(items, lane == "lose");
        for (const char* preset : {"levels_control.json", "levels_rush.json"})
            std::ofstream(content / "presets" / preset)
                << R"({ "UseResourcesLoading": true, "Levels": ["level_lane"] })";
        return content.string();
    }
    std::string Prefs(const Scenario& s) {
        std::string prefs = (dir / (std::string(s.name) + ".sqlite3")).string();
        fs::remove(prefs);
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        EXPECT_TRUE(store) << err;
        if (store) {
            store->SetString("cohort", s.cohort);
            store->SetInt("clevel", s.level);
            store.reset();
        }
        if (!s.dailyDue) e2e::MarkDailyRewardCollected(prefs);
        return prefs;
    }

    fs::path dir, content;
};

TEST_P(WindowsLayoutTest, EveryWindowAndStateLaysOutWithoutUndeclaredOverlaps) {
    const std::string lang = GetParam();
    for (const Scenario& s : Scenarios()) {
        SCOPED_TRACE(std::string(s.name) + " in " + lang);
        const std::string prefs = Prefs(s);
        const std::string script = (dir / (std::string(s.name) + ".txt")).string();
        std::ofstream(script) << s.script;
        std::string args = "--headless --dt 0.02 --seed 7 --lang " + lang + " --content " + ContentFor(s) +
                           " --prefs " + prefs + " --input " + script + " " + s.options;
        double last = 0;
        for (const Check& c : s.checks) {
            args += std::string(" --layout-check-at ") + c.at;
            last = std::max(last, std::stod(c.at));
        }
        args += " --seconds " + std::to_string(last + 0.3);
        sqlite3* holder = nullptr;
        if (s.lockedStore) {
            // Another process writing the store holds it: the game plays read-only and says so.
            ASSERT_EQ(sqlite3_open(prefs.c_str(), &holder), SQLITE_OK);
            const int rc = sqlite3_exec(holder,
                                        "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                                        " UPDATE prefs SET int_value = int_value WHERE kind = 1;",
                                        nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) sqlite3_close(holder);
            ASSERT_EQ(rc, SQLITE_OK) << sqlite3_errstr(rc);
        }
        e2e::RunResult r = e2e::RunBinary(args);
        if (holder) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        EXPECT_EQ(r.status, 0) << r.output;
        for (const Check& c : s.checks) {
            // The check runs in the frame that reaches its time, the next 0.02 s frame: "6" reports at 6.02.
            const std::string at = c.at;
            const std::string block = LayoutAt(r.output, at + (at.find('.') == std::string::npos ? ".02" : "2"));
            ASSERT_FALSE(block.empty()) << "no layout check at " << c.at << "\n" << r.output;
            EXPECT_NE(block.find("0 undeclared overlaps"), std::string::npos) << block;
            EXPECT_NE(block.find(c.shows), std::string::npos) << c.shows << " at " << c.at << "\n" << block;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowsLayoutTest,
                         ::testing::Values("english", "french", "german", "spanish", "ukrainian"));

}  // namespace
