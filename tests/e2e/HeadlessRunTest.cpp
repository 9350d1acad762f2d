// Runs the real binary headless and checks what a player's machine would keep: exit status, log lines
// and the preferences database.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <thread>

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

using e2e::RunBinary;
using e2e::RunResult;

// Unlike a fixture that seeds the preferences, this one leaves `prefs` as a path with no file
// behind it. A test can therefore put its own bytes there, and a test that presses on the play
// area has to mark the daily reward collected itself.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = e2e::ScratchDir("dm_e2e_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "p.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string prefs;
};

}  // namespace

TEST_F(HeadlessRunTest, StartsThroughThePreloaderIntoPlayAndKeepsStoredProgress) {
    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store);
        store->SetInt("clevel", 3);
        store->SetInt("coins", 250);
    }
    // 200 frames of 0.02 s make 4 s of game time.
    RunResult r = RunBinary("--headless --frames 200 --dt 0.02 --prefs " + prefs);
    ASSERT_EQ(r.status, 0) << r.output;
    // Each text may appear anywhere in the output; their order is not checked.
    for (const char* line : {"QuorlinSDK Initialization with Miravel", "Initialize cohort", "Load main scene",
                             "GenericMBSingletone: new instance created. type=GameManager", "Level index: "}) {
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    }
    // Start-up only reads progress: what was stored is still there for the next run.
    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store);
    // The default of -1 tells a lost key apart from a stored value.
    EXPECT_EQ(store->GetInt("clevel", -1), 3);
    EXPECT_EQ(store->GetInt("coins", -1), 250);
}

TEST_F(HeadlessRunTest, ASecondRunReadsWhatTheFirstWrote) {
    // A press on the play area starts the level, which counts the game as played in the store.
    std::string script = (dir / "tap.txt").string();
    // The press lasts from 0.5 s to 0.7 s, inside the one second each run plays.
    std::ofstream(script) << "0.5 down 0.5 0.6\n0.7 up\n";
    e2e::MarkDailyRewardCollected(prefs);
    // Both runs use the same store, so the count goes from nothing to 1 and then 2. A second run
    // that began afresh would leave it at 1.
    for (int run = 1; run <= 2; ++run) {
        RunResult r = RunBinary("--headless --seconds 1 --dt 0.02 --prefs " + prefs + " --input " + script);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("games_played", -1), 2);
}

TEST_F(HeadlessRunTest, AKillRightAfterAWriteLosesNothing) {
    {
        std::string err;
        auto store = engine::PrefsStore::Open(prefs, &err);
        ASSERT_TRUE(store);
        // Written before the game starts, so the end of the test can tell whether the kill damaged
        // older data as well as the newest write.
        store->SetInt("coins", 75);
    }
    e2e::MarkDailyRewardCollected(prefs);
    std::string script = (dir / "tap.txt").string();
    std::ofstream(script) << "0.5 down 0.5 0.6\n0.7 up\n";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child's stdout and stderr go to /dev/null so that the game's log does not mix with
        // the test's own output.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // A long run, so that the game is still running when it is killed.
        execl(DM_BINARY, DM_BINARY, "--headless", "--seconds", "600", "--prefs", prefs.c_str(), "--input",
              script.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the test process, which exit would run and flush a second time.
        _exit(127);
    }
    // Kill the game as soon as the level start has been written.
    bool written = false;
    // 400 waits of 25 ms allow about 10 s, plus the time spent opening the store.
    for (int i = 0; i < 400 && !written; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::string err;
        auto peek = engine::PrefsStore::Open(prefs, &err);
        // The store is opened anew on each pass, while the game is using the same file. A failed
        // open counts as not written yet and is tried again.
        written = peek && peek->GetInt("games_played", 0) == 1;
    }
    // SIGKILL cannot be caught, so the game gets no chance to save on its way out. Killing and
    // reaping come before the assertions, because a failed ASSERT returns at once and would leave
    // the game running for up to 600 s.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(written) << "the game never started the level";
    // The game must have died from the signal; an exit of its own would not test the kill.
    EXPECT_TRUE(WIFSIGNALED(status));
    std::string err;
    auto store = engine::PrefsStore::Open(prefs, &err);
    ASSERT_TRUE(store) << err;
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(store->GetInt("games_played", -1), 1);
    EXPECT_EQ(store->GetInt("coins", -1), 75);
}

TEST_F(HeadlessRunTest, BadOptionsAndScriptsAreRefusedWithStatusTwo) {
    RunResult bad = RunBinary("--headless --frames ten");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("invalid value 'ten' for option --frames"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("usage: dunmarrow"), std::string::npos);

    std::string script = (dir / "bad.txt").string();
    // The first line is valid and the second is not, so the ":2:" expected below shows that the
    // message counts script lines from 1.
    std::ofstream(script) << "0.5 down 0.5 0.5\n1.0 fly\n";
    RunResult s = RunBinary("--headless --frames 10 --prefs " + prefs + " --input " + script);
    EXPECT_EQ(s.status, 2);
    EXPECT_NE(s.output.find(script + ":2: unknown event 'fly'"), std::string::npos) << s.output;
}

TEST_F(HeadlessRunTest, DamagedPreferencesFileIsSetAsideNotOverwritten) {
    // Plain text under the database's name, written before the game has ever opened it.
    std::ofstream(prefs) << "this is not a database, but somebody's bytes";
    RunResult r = RunBinary("--headless --frames 5 --prefs " + prefs);
    // Damaged preferences must not stop the game from running.
    EXPECT_EQ(r.status, 0) << r.output;
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("p.sqlite3.corrupt-") == 0) {
            // Whatever follows "corrupt-" in the name is left open, but the contents must equal
            // the original bytes exactly. If several files matched, the last one visited would
            // decide.
            std::ifstream in(e.path());
            std::stringstream s;
            s << in.rdbuf();
            setAside = s.str() == "this is not a database, but somebody's bytes";
        }
    EXPECT_TRUE(setAside) << r.output;
}

TEST_F(HeadlessRunTest, BrokenSceneFileIsReportedWithFileAndPlace) {
    fs::path content = dir / "content";
    // The test breaks a private copy, so the shared content directory stays intact for other
    // tests.
    fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "scenes" / "preloader.json")
        << R"({ "children": [ { "components": [ { "type": "NoSuchThing" } ] } ] })";
    RunResult r = RunBinary("--headless --frames 5 --prefs " + prefs + " --content " + content.string());
    EXPECT_NE(r.status, 0);
    // The place is a path into the JSON: first child, its first component, that component's type.
    EXPECT_NE(r.output.find("preloader.json: /children/0/components/0/type: unknown component type 'NoSuchThing'"),
              std::string::npos)
        << r.output;
}

TEST_F(HeadlessRunTest, ContentCheckPassesOnShippedContentAndNamesTheFaultInABrokenCopy) {
    RunResult ok = RunBinary("--check-content");
    EXPECT_EQ(ok.status, 0) << ok.output;

    fs::path content = dir / "content";
    fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    // Two faults of opposite kinds: a number where a text belongs, and below it a text where a
    // number belongs. Both file names are expected from one run, so the check has to go on past
    // the first fault.
    std::ofstream(content / "localization" / "localization_german.json") << R"({ "level": 3 })";
    std::ofstream(content / "presets" / "common_control.json") << R"({ "CoinsPerLevel": "many" })";
    RunResult bad = RunBinary("--check-content --content " + content.string());
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.output.find("localization_german"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("common_control.json"), std::string::npos) << bad.output;
}

TEST_F(HeadlessRunTest, LanguageOptionLoadsThatTable) {
    RunResult r = RunBinary("--headless --frames 5 --lang ukrainian --prefs " + prefs);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Quorlin localization loaded. Device lang -> Ukrainian"), std::string::npos) << r.output;
    // An unknown language is refused with status 2, the same as a malformed option value, rather
    // than falling back to another table.
    RunResult bad = RunBinary("--headless --frames 5 --lang klingon --prefs " + prefs);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--lang: no such language: klingon"), std::string::npos) << bad.output;
}
