// Session recordings played back: the same log, analytics and store as the run that was recorded, for
// an autoplay session and for a scripted purchase and prize machine; a crash leaves a report and a
// recording that replays to the crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/LaneLevel.h"
#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// The game's own log lines (a replay adds the one line that says it is one).
std::string GameLog(const std::string& output) {
    std::istringstream in(output);
    std::string line, out;
    // rfind with position 0 can match only at the start, so this is a prefix test for '['. The
    // crash line is dropped as well, so a crashed run and its replay can be compared whichever of
    // them prints it.
    while (std::getline(in, line))
        if (line.rfind('[', 0) == 0 && line.find("replaying ") == std::string::npos &&
            line.find("crashing on purpose") == std::string::npos)
            out += line + "\n";
    return out;
}

// Turns a store into text, one key=text line per key in the order Keys() gives, so that two stores
// compare as strings. A failed open comes back as text too, which puts the reason in the failed
// comparison.
std::string StoreDump(const std::string& path) {
    std::string err;
    auto store = engine::PrefsStore::Open(path, &err);
    if (!store) return "unreadable: " + err;
    std::string out;
    for (const std::string& key : store->Keys()) out += key + "=" + store->GetRaw(key)->Text + "\n";
    return out;
}

// Lists the rotating recordings in the folder beside the store. The "saved" folder is skipped
// because it holds kept copies, and a missing "recordings" folder counts as no recordings.
std::vector<fs::path> Recordings(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::exists(dir / "recordings")) return out;
    for (const auto& e : fs::directory_iterator(dir / "recordings"))
        if (e.is_directory() && e.path().filename() != "saved") out.push_back(e.path());
    // A directory iterator has no fixed order, so sorting keeps the result the same from call to
    // call.
    std::sort(out.begin(), out.end());
    return out;
}

class SessionReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture that run at the
        // same time do not share a store or recordings.
        dir = e2e::ScratchDir("dm_replay_" +
                              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that died before TearDown may have left; the tests count recordings
        // and need to start from none.
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "p.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Records a run, replays its recording headless and expects the same log, analytics and store.
    void ExpectReplayedExactly(const std::string& args) {
        const std::string recordedAnalytics = (dir / "recorded.jsonl").string();
        e2e::RunResult recorded = e2e::RunBinary(args + " --prefs " + prefs + " --analytics-log " + recordedAnalytics);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later lines still run.
        ASSERT_EQ(recorded.status, 0) << recorded.output;
        auto recordings = Recordings(dir);
        // Must hold before recordings[0] is read. SetUp emptied the folder, so the one entry is
        // the run just made.
        ASSERT_EQ(recordings.size(), 1u);
        const fs::path rec = recordings[0];
        for (const char* f : {"session.json", "input.txt", "frames.txt", "prefs.sqlite3"})
            EXPECT_TRUE(fs::exists(rec / f)) << f;

        const std::string replayedAnalytics = (dir / "replayed.jsonl").string();
        const std::string replayedStore = (dir / "replayed.sqlite3").string();
        // No seed, step, content or script is passed: the replay has to take them from the
        // recording. It gets its own store and analytics paths so the recorded ones stay unchanged
        // for the comparison.
        e2e::RunResult replayed = e2e::RunBinary("--replay " + rec.string() + " --headless --prefs " + replayedStore +
                                                 " --analytics-log " + replayedAnalytics);
        ASSERT_EQ(replayed.status, 0) << replayed.output;
        EXPECT_NE(replayed.output.find("replaying " + rec.string()), std::string::npos);
        EXPECT_EQ(GameLog(replayed.output), GameLog(recorded.output));
        EXPECT_EQ(e2e::ReadAll(replayedAnalytics), e2e::ReadAll(recordedAnalytics));
        // Two empty analytics files would also compare equal, so the recorded one must hold
        // something.
        EXPECT_FALSE(e2e::ReadAll(recordedAnalytics).empty());
        EXPECT_EQ(StoreDump(replayedStore), StoreDump(prefs));
        EXPECT_EQ(Recordings(dir).size(), 1u) << "a replay records nothing of its own";
        // Small: a minute of play is kilobytes, not megabytes.
        EXPECT_LT(fs::file_size(rec / "input.txt") + fs::file_size(rec / "frames.txt"), 200u * 1024u);
    }

    fs::path dir;
    std::string prefs;
};

}  // namespace

TEST_F(SessionReplayTest, AnAutoplaySessionReplaysToTheSameLogAnalyticsAndStore) {
    // 40 s in steps of 0.02 s is 2000 frames.
    ExpectReplayedExactly("--headless --autoplay --seed 3 --dt 0.02 --seconds 40");
}

TEST_F(SessionReplayTest, AScriptedPurchaseAndPrizeMachineReplayTheSame) {
    // A content copy whose one level is a short lane with three keys: a skin bought in the customize
    // window first, then the lane run up, won, and the prize machine's boxes tapped.
    const fs::path content = dir / "content";
    // The level list is overwritten below, so the test works on a copy and leaves the shared
    // content as it was.
    fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "presets" / "levels_control.json")
        << R"({ "UseResourcesLoading": true, "Levels": ["level_lane"] })";
    // Each key brings its own leading comma, and std::to_string writes six decimals: z = 2 becomes
    // position [0, 0.8, 2.000000].
    std::string keys;
    for (float z : {2.0f, 3.5f, 5.0f})
        keys += R"(, { "template": "collectibles/key", "position": [0, 0.8, )" + std::to_string(z) + "] }";
    std::ofstream(content / "levels" / "level_lane.json") << e2e::LaneLevelJson(keys);
    {
        // The inner scope lets go of the store before the seeding call and the game use the same
        // file.
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store) << err;
        store->SetInt("coins", 600);
    }
    // A reward still due would bring up its window at the start, ahead of the scripted taps.
    e2e::MarkDailyRewardCollected(prefs);
    // Times are game seconds. The press held from 7.0 to 10.5 runs the lane, three boxes are
    // tapped for the three keys, and the last tap at 19.5 leaves 1.5 s of the 21 s run.
    std::ofstream(dir / "script.txt")
        << "1.0 tap SkinsButton\n2.0 tap UnlockRandomButton\n6.0 tap SkinsCloseButton\n"
           "7.0 down 0.5 0.6\n7.1 move 0.5 0.45\n10.5 up\n14.0 tap ContinueButton\n"
           "15.5 tap PrizeBox0\n16.5 tap PrizeBox4\n17.5 tap PrizeBox8\n19.5 tap TapToContinue\n";
    ExpectReplayedExactly("--headless --dt 0.02 --seconds 21 --seed 5 --content " + content.string() + " --input " +
                          (dir / "script.txt").string());
    // A script that missed its buttons would replay identically too, so the store must show that
    // the keys were spent and the level was won.
    const std::string store = StoreDump(prefs);
    EXPECT_NE(store.find("keys=0"), std::string::npos) << "the prize machine spent the keys\n" << store;
    EXPECT_NE(store.find("clevel=2"), std::string::npos) << store;
}

TEST_F(SessionReplayTest, ACrashLeavesAReportAndARecordingThatReplaysToIt) {
    e2e::RunResult crashed =
        e2e::RunBinary("--headless --autoplay --seed 3 --dt 0.02 --seconds 30 --debug-crash-at 12 --prefs " + prefs);
    ASSERT_NE(crashed.status, 0) << crashed.output;
    auto recordings = Recordings(dir);
    ASSERT_EQ(recordings.size(), 1u);
    const std::string report = e2e::ReadAll(recordings[0] / "crash.txt");
    EXPECT_NE(report.find("SIGSEGV"), std::string::npos) << report;
    // 12 s at 0.02 s a frame is frame 600.
    EXPECT_NE(report.find("at frame 600, game time 12.000 s"), std::string::npos) << report;
    EXPECT_NE(report.find("Level index: 0"), std::string::npos) << "the game's state";
    EXPECT_NE(report.find("RunApp"), std::string::npos) << "a symbolised stack\n" << report;
    EXPECT_NE(report.find("crashing on purpose"), std::string::npos) << "the last log lines";

    e2e::RunResult replayed = e2e::RunBinary("--replay " + recordings[0].string() + " --headless");
    // The crashed run ended with a non-zero status, but its replay stops at the crash point and
    // exits normally.
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("up to its crash"), std::string::npos);
    EXPECT_EQ(GameLog(replayed.output), GameLog(crashed.output));

    // The next start tells where the report is, once.
    e2e::RunResult next = e2e::RunBinary("--headless --frames 2 --keep-recordings 0 --prefs " + prefs);
    EXPECT_NE(
        next.output.find("The last run crashed; its crash report is at " + (recordings[0] / "crash.txt").string()),
        std::string::npos)
        << next.output;
    // Same store as the start before, which has already reported the crash, so this one must stay
    // silent.
    e2e::RunResult after = e2e::RunBinary("--headless --frames 2 --keep-recordings 0 --prefs " + prefs);
    EXPECT_EQ(after.output.find("The last run crashed"), std::string::npos);
}

TEST_F(SessionReplayTest, OnlyTheNewestRecordingsAreKept) {
    for (int i = 0; i < 3; ++i) {
        // With a limit of 2, the three runs leave 1, 2 and again 2 recordings.
        e2e::RunResult r = e2e::RunBinary("--headless --frames 3 --keep-recordings 2 --prefs " + prefs);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    EXPECT_EQ(Recordings(dir).size(), 2u);
    // A limit of 0 neither adds a recording nor removes the two already there.
    e2e::RunResult none = e2e::RunBinary("--headless --frames 3 --keep-recordings 0 --prefs " + prefs);
    EXPECT_EQ(Recordings(dir).size(), 2u) << "0 records nothing";
    e2e::RunResult bad = e2e::RunBinary("--replay " + (dir / "nothing").string() + " --headless");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("has no session.json"), std::string::npos) << bad.output;
}

TEST_F(SessionReplayTest, TheDeveloperPanelSavesTheSessionOutOfTheRotation) {
    std::ofstream(dir / "script.txt") << "1.0 tap DevButton\n1.5 tap SaveSessionButton\n";
    e2e::RunResult r = e2e::RunBinary("--headless --dev --dt 0.02 --seconds 3 --keep-recordings 1 --prefs " + prefs +
                                      " --input " + (dir / "script.txt").string());
    ASSERT_EQ(r.status, 0) << r.output;
    // An ASSERT, because the loop below iterates the saved folder and directory_iterator throws if
    // it does not exist.
    ASSERT_NE(r.output.find("Developer canvas: session saved in " + (dir / "recordings" / "saved").string()),
              std::string::npos)
        << r.output;
    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(dir / "recordings" / "saved")) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(fs::exists(saved[0] / "input.txt"));
    // The script holds only taps, so a "down" line shows that they are recorded as the presses
    // they turn into.
    EXPECT_NE(e2e::ReadAll(saved[0] / "input.txt").find(" down "), std::string::npos) << "the presses so far";
    // Rotation keeps one recording, and never touches what was saved.
    for (int i = 0; i < 2; ++i) e2e::RunBinary("--headless --frames 2 --keep-recordings 1 --prefs " + prefs);
    // Recordings() leaves out "saved", so this counts the rotation alone.
    EXPECT_EQ(Recordings(dir).size(), 1u);
    EXPECT_TRUE(fs::exists(saved[0] / "session.json"));
    // The saved copy replays too, up to the moment it was saved.
    e2e::RunResult replayed = e2e::RunBinary("--replay " + saved[0].string() + " --headless");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
}
