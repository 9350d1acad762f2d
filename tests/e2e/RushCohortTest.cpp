// The RushEconomy cohort makes a fresh fighter for every level. Its first three levels, played by the
// built-in player through the joystick, are each started by a press, each light their stage dots one by
// one, and each end in a win.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The most stage dots lit at any layout check, by the level label the score panel showed then.
std::map<std::string, int> MostDotsLitByLevel(const std::string& output) {
    std::map<std::string, int> most;
    std::istringstream in(output);
    std::string level;
    int lit = 0;
    auto close = [&] {
        if (!level.empty()) most[level] = std::max(most[level], lit);
        level.clear();
        lit = 0;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.find("layout check:") != std::string::npos) close();
        if (line.find("ScorePanel/ProgressPoints/Stage") != std::string::npos &&
            line.find("/Lit ") != std::string::npos)
            ++lit;
        const size_t label = line.find("ScorePanel/CurLevel2 ");
        if (label != std::string::npos) {
            const size_t quote = line.find('"', label);
            if (quote != std::string::npos) level = line.substr(quote);
        }
    }
    close();
    return most;
}

}  // namespace

TEST(RushCohortTest, ThreeLevelsStartByTheStickAndLightTheirStageDots) {
    fs::path dir = e2e::ScratchDir("dm_rush_cohort");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = (dir / "p.sqlite3").string();
    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        store->SetString("cohort", "RushEconomy");
    }
    e2e::MarkDailyRewardCollected(prefs);
    std::string checks;
    for (int t = 4; t <= 80; t += 4) checks += " --layout-check-at " + std::to_string(t);
    e2e::RunResult r =
        e2e::RunBinary("--headless --autoplay --dt 0.025 --seed 5 --seconds 80 --prefs " + prefs + checks);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string& log = r.output;
    ASSERT_NE(log.find("Active Cohort -> 1 - RushEconomy"), std::string::npos) << log;
    EXPECT_GE(Count(log, "Game state -> Start"), 3u) << log;
    EXPECT_GE(Count(log, "Game state -> Done"), 3u) << "three levels won\n" << log;
    EXPECT_EQ(Count(log, "Game state -> Fail"), 0u) << log;
    EXPECT_EQ(log.find("needs no progression points"), std::string::npos) << log;

    const std::map<std::string, int> most = MostDotsLitByLevel(log);
    for (const char* level : {"\"LEVEL 1\"", "\"LEVEL 2\"", "\"LEVEL 3\""}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(most.count(level)) << log;
        EXPECT_GE(most.at(level), 2) << "the dots move past the first stage";
    }
    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store) << err;
    EXPECT_GE(store->GetInt("clevel", -1), 4);
    fs::remove_all(dir);
}
