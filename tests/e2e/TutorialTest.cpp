// The first-minute tutorial on the real binary: level 1 shows the hand and its caption once play starts,
// a press dragged up and lifted (a strike) puts it away and stores the lesson, and the next launch plays
// level 1 without it. A later level never shows it. The fever gauge's tip shows when it first fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = e2e::ScratchDir(std::string("dm_tutorial_") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "p.sqlite3").string();
        e2e::MarkDailyRewardCollected(prefs);
        script = (dir / "script.txt").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    e2e::RunResult Run(const std::string& text, const std::string& extra) {
        std::ofstream(script) << text;
        return e2e::RunBinary("--headless --dt 0.02 --prefs " + prefs + " --input " + script + " " + extra);
    }
    int Stored(const std::string& key) {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        EXPECT_TRUE(store) << err;
        return store ? store->GetInt(key, 0) : -1;
    }
    fs::path dir;
    std::string prefs, script;
};

}  // namespace

TEST_F(TutorialTest, TheHandTeachesTheStrikeOnLevelOneUntilThePlayerStrikesOnce) {
    // Play starts with a tap; the hand shows; then a press dragged up and lifted is the first strike.
    auto r = Run("1.0 tap TapAndHoldHint\n3.0 down 0.5 0.8\n3.2 move 0.5 0.7\n3.6 up\n",
                 "--seconds 4.5 --layout-check-at 2.5 --layout-check-at 4.2");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string before = LayoutAt(r.output, "2.52");
    EXPECT_NE(before.find("Gui/Tutorial/StrikeLesson/Caption"), std::string::npos) << before;
    EXPECT_NE(before.find("0 undeclared overlaps"), std::string::npos) << before;
    const std::string after = LayoutAt(r.output, "4.22");
    ASSERT_FALSE(after.empty()) << r.output;
    EXPECT_EQ(after.find("Gui/Tutorial/StrikeLesson"), std::string::npos) << "learned: the hand is gone\n" << after;
    EXPECT_EQ(Stored("tut_strike"), 1);

    r = Run("1.0 tap TapAndHoldHint\n", "--seconds 3 --layout-check-at 2.5");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string next = LayoutAt(r.output, "2.52");
    ASSERT_FALSE(next.empty()) << r.output;
    EXPECT_EQ(next.find("Gui/Tutorial/StrikeLesson"), std::string::npos) << "never again\n" << next;
}

TEST_F(TutorialTest, ALaterLevelPlaysWithoutIt) {
    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        store->SetInt("clevel", 2);
    }
    auto r = Run("1.0 tap TapAndHoldHint\n", "--seconds 3 --layout-check-at 2.5");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string shown = LayoutAt(r.output, "2.52");
    ASSERT_FALSE(shown.empty()) << r.output;
    EXPECT_EQ(shown.find("Gui/Tutorial/StrikeLesson"), std::string::npos) << shown;
    EXPECT_EQ(Stored("tut_strike"), 0);
}

TEST_F(TutorialTest, TheFeverTipShowsWhenTheGaugeFirstFillsAndIsStored) {
    auto r = Run("", "--autoplay --seed 7 --seconds 6.5 --layout-check-at 6");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string shown = LayoutAt(r.output, "6.02");
    ASSERT_FALSE(shown.empty()) << r.output;
    EXPECT_NE(shown.find("Gui/Tutorial/FeverTip/Text"), std::string::npos) << shown;
    EXPECT_NE(shown.find("0 undeclared overlaps"), std::string::npos) << shown;
    EXPECT_EQ(Stored("tut_fever"), 1);
}
