// Sound and haptics of the real binary: an autoplayed level 1 heard through --audio-log and felt
// through --haptics-log, the stored switches silencing the next launch, and the windowed game opening
// an audio device on SDL's dummy driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// A file that does not exist reads as no lines at all, since the stream fails to open and the
// first getline ends the loop. The silence checks below rely on that: they hold whether a log is
// empty or was never created.
std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The first line at or after `from` naming this clip, or -1.
int Find(const std::vector<std::string>& lines, const std::string& clip, int from = 0) {
    // The closing quote is part of the match, so "music" would not be found in a line whose clip
    // is "sounds/music_loop".
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find("\"clip\":\"sounds/" + clip + "\"") != std::string::npos) return i;
    return -1;
}

// Gives each test its own scratch folder, store and log paths. The store outlives a single launch,
// so a test that runs the game twice sees on the second run whatever was saved before it.
class FeedbackRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id together keep tests running side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("dm_feedback_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // Process ids come round again, so a folder left by an interrupted run could otherwise
        // hand over its old store and logs.
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "p.sqlite3").string();
        e2e::MarkDailyRewardCollected(prefs);  // keep the daily window from taking the scripted presses
        audio = dir / "audio.jsonl";
        haptics = dir / "haptics.jsonl";
    }
    void TearDown() override { fs::remove_all(dir); }
    e2e::RunResult Autoplay(double seconds) {
        return e2e::RunBinary("--headless --autoplay --seed 3 --seconds " + std::to_string(seconds) + " --prefs " +
                              prefs + " --audio-log " + audio.string() + " --haptics-log " + haptics.string());
    }
    fs::path dir, audio, haptics;
    std::string prefs;
};

}  // namespace

TEST_F(FeedbackRunTest, AutoplayedLevelOneIsHeardAndFeltInTheOrderItIsPlayed) {
    auto r = Autoplay(14);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines = Lines(audio);
    ASSERT_FALSE(lines.empty()) << r.output;
    EXPECT_NE(lines[0].find("\"source\":\"Music\""), std::string::npos) << lines[0];

    EXPECT_NE(lines[0].find("music_menu"), std::string::npos) << "the main screen has its own loop: " << lines[0];

    // The start tap, the fight's loop, then the fight, then the pickup and the win, each after the one before.
    int at = 0;
    for (const char* clip : {"tap", "music_loop", "strike", "heave", "bot_ko", "zone_cleaned", "coin", "win"}) {
        int found = Find(lines, clip, at);
        // Must be an ASSERT: going on with -1 would put a negative index into the next search.
        ASSERT_GE(found, 0) << clip << " missing after line " << at;
        at = found;
    }
    // Searches from the top again, so this is the first win in the log; the loop above has already
    // proved there is one.
    const std::string win = lines[Find(lines, "win")];
    EXPECT_EQ(win.find("{\"t\":"), 0u) << win;

    // Each coin picked up is a medium impact; nothing pulses before the level starts.
    std::vector<std::string> pulses = Lines(haptics);
    // Without this, the loop below would pass on an empty log.
    ASSERT_FALSE(pulses.empty());
    for (const auto& p : pulses) EXPECT_NE(p.find("\"type\":\"medium impact\""), std::string::npos) << p;
}

TEST_F(FeedbackRunTest, StoredSwitchesSilenceSoundsMusicAndHapticsOnTheNextLaunch) {
    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        // The switches are stored inverted: 1 means off. The music key is left unset here, and the
        // music is still expected to play.
        store->SetInt("sound", 1);
        store->SetInt("vibration", 1);
    }
    auto r = Autoplay(14);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines = Lines(audio);
    ASSERT_GE(lines.size(), 2u) << "the menu loop, then the fight's";
    EXPECT_NE(lines[0].find("music_menu"), std::string::npos) << lines[0];
    // Greater than 0 rejects both a missing clip (-1) and a fight loop that opens the log (0).
    EXPECT_GT(Find(lines, "music_loop"), 0) << "the fight has its own loop";
    for (const auto& line : lines)
        EXPECT_NE(line.find("\"source\":\"Music\""), std::string::npos) << "only the music may sound: " << line;
    EXPECT_TRUE(Lines(haptics).empty());
    // Guards against silence for the wrong reason, a level that never ran.
    EXPECT_NE(r.output.find("Game state -> Done"), std::string::npos) << "the level was still played";

    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        store->SetInt("music", 1);
    }
    // Lines from the first run must not be taken for output of the second.
    fs::remove(audio);
    r = Autoplay(3);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Lines(audio).empty());
}

TEST_F(FeedbackRunTest, WindowedGameOpensTheDummyAudioDevice) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    // Set in the test's own environment for the launched game to inherit; the final 1 replaces any
    // value already there.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto r = e2e::RunBinary("--seconds 1.5 --dt 0.02 --prefs " + prefs + " --audio-log " + audio.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("audio device open (dummy)"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("no audio device"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("sound sounds/"), std::string::npos) << "a clip failed to load: " << r.output;
    std::vector<std::string> lines = Lines(audio);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("music_menu"), std::string::npos);
}

TEST_F(FeedbackRunTest, MusicSwitchInTheSettingsWindowStopsTheMusicAndStaysOffNextLaunch) {
    const std::string script = (dir / "settings.txt").string();
    // Open the settings, flip the music switch (the topmost switch), close the window.
    std::ofstream(script) << "1.0 tap SettingsButton\n2.5 tap Switch\n3.5 tap CloseButton\n";
    auto r = e2e::RunBinary("--headless --seconds 4.5 --prefs " + prefs + " --audio-log " + audio.string() +
                            " --input " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines = Lines(audio);
    // The four checked lines are music start, click, music stop, click. More may follow, for
    // instance from the closing tap.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[0].find("\"event\":\"music\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("sounds/tap"), std::string::npos) << "opening the settings clicks: " << lines[1];
    EXPECT_NE(lines[2].find("\"source\":\"Music\",\"clip\":\"sounds/music_menu\",\"event\":\"stop\""),
              std::string::npos)
        << lines[2];
    EXPECT_NE(lines[3].find("sounds/tap"), std::string::npos) << "sounds are on, so the switch clicks";
    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        // The default of 0 makes a key that was never written fail too.
        EXPECT_EQ(store->GetInt("music", 0), 1);
    }

    fs::remove(audio);
    r = e2e::RunBinary("--headless --seconds 1 --prefs " + prefs + " --audio-log " + audio.string());
    ASSERT_EQ(r.status, 0) << r.output;
    // Sound effects may still appear here, since only the music was switched off; an empty log
    // passes as well.
    for (const auto& line : Lines(audio)) EXPECT_EQ(line.find("\"source\":\"Music\""), std::string::npos) << line;
}
