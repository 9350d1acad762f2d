// The both-mechanics win panel in the real binary, headless, in the RushEconomy cohort one win short of
// an accumulated skin: continue shows the prize, and neither the panel nor its prize state leaves a
// control drawn over another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/LaneLevel.h"
#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// The lines of the layout check printed at `at` (its heading up to the next heading).
std::string CheckAt(const std::string& output, const std::string& at) {
    const size_t start = output.find("at " + at + " s layout check");
    if (start == std::string::npos) return {};
    const size_t end = output.find(" layout check:", start + 20);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

TEST(BothMechanicsRunTest, ContinueAtOneHundredPercentShowsThePrizeWithoutOverlaps) {
    fs::path dir = e2e::ScratchDir("dm_both_mechanics_run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path content = dir / "content";
    fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "presets" / "levels_rush.json")
        << R"({ "UseResourcesLoading": true, "Levels": ["level_lane"] })";
    std::ofstream(content / "levels" / "level_lane.json") << e2e::LaneLevelJson();
    const std::string prefs = (dir / "p.sqlite3").string();
    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        store->SetString("cohort", "RushEconomy");
        store->SetInt("accprogress", 95);
    }
    e2e::MarkDailyRewardCollected(prefs);
    const std::string script = (dir / "script.txt").string();
    // Run up the lane into the finish; on the win window, wait for the bar and press NO, THANKS.
    std::ofstream(script) << "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n9.5 tap ContinueButton\n";
    e2e::RunResult r =
        e2e::RunBinary("--headless --dev-ads --dt 0.02 --seconds 11 --content " + content.string() + " --prefs " +
                       prefs + " --input " + script + " --layout-check-at 8.5 --layout-check-at 10.5");
    ASSERT_EQ(r.status, 0) << "an undeclared overlap or a failed tap\n" << r.output;

    const std::string progress = CheckAt(r.output, "8.52");
    ASSERT_FALSE(progress.empty()) << r.output;
    EXPECT_NE(progress.find("\"100%\""), std::string::npos) << progress;
    EXPECT_NE(progress.find("BothMechanicsGroup/MultiplyButton "), std::string::npos) << progress;
    EXPECT_NE(progress.find("BothMechanicsGroup/ContinueButton "), std::string::npos) << progress;

    const std::string prize = CheckAt(r.output, "10.52");
    ASSERT_FALSE(prize.empty()) << r.output;
    EXPECT_NE(prize.find("Prize/GetSkinButton "), std::string::npos) << prize;
    EXPECT_NE(prize.find("Prize/LoseSkinButton "), std::string::npos) << prize;
    for (const char* gone : {"MultiplyButton", "ContinueButton", "PrizeLabel", "Progress/"})
        EXPECT_EQ(prize.find(std::string("BothMechanicsGroup/") + gone), std::string::npos) << gone << "\n" << prize;

    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store) << err;
    EXPECT_EQ(store->GetInt("clevel", -1), 2);
    EXPECT_EQ(store->GetInt("accprogress", -1), 100) << "owed until the prize is answered";
    fs::remove_all(dir);
}
