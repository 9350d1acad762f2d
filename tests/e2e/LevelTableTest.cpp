// Every shipped level of the control cohort's list, played by the built-in player from the level the
// store holds, must be won inside its time. One case per level, so ctest runs them side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

struct LevelCase {
    int number;       // the player's level number: the store's "clevel"
    double limitSec;  // game time within which the autoplayer must have won
};

// Names the case in ctest's list by its level rather than by the bytes of the record.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.number << " within " << c.limitSec << " s"; }

std::string PrintCase(const ::testing::TestParamInfo<LevelCase>& info) {
    return "Level" + std::to_string(info.param.number);
}

class LevelTableTest : public ::testing::TestWithParam<LevelCase> {};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_P(LevelTableTest, AutoplayerWinsTheStoredLevelInTime) {
    const LevelCase c = GetParam();
    fs::path dir =
        fs::temp_directory_path() / ("dm_level_table_" + std::to_string(c.number) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string prefs = (dir / "p.sqlite3").string();
    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        store->SetString("cohort", "Control");
        store->SetInt("clevel", c.number);
    }
    e2e::RunResult r = e2e::RunBinary("--headless --autoplay --dt 0.025 --seed 5 --seconds " +
                                      std::to_string(c.limitSec) + " --prefs " + prefs);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string& log = r.output;
    // The stored level is the one played: its index in the list is its number less one.
    EXPECT_NE(log.find("Level index: " + std::to_string(c.number - 1)), std::string::npos) << log;
    size_t done = log.find("Game state -> Done");
    ASSERT_NE(done, std::string::npos) << "level " << c.number << " not won within " << c.limitSec << " s\n" << log;
    EXPECT_EQ(Count(log.substr(0, done), "Game state -> Fail"), 0u) << "won only after a loss\n" << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store);
    EXPECT_GE(store->GetInt("clevel", -1), c.number + 1) << "the win is stored";
    fs::remove_all(dir);
}

// Limits grow with the zones to clear: about 30 s a zone plus the run to the finish.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelTableTest,
                         ::testing::Values(LevelCase{1, 45}, LevelCase{2, 70}, LevelCase{3, 70}, LevelCase{4, 100},
                                           LevelCase{5, 100}, LevelCase{6, 70}, LevelCase{7, 100}, LevelCase{8, 100},
                                           LevelCase{9, 100}, LevelCase{10, 110}),
                         PrintCase);
