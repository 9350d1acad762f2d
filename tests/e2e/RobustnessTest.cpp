// The real binary against broken content, damaged or locked preference stores and seeds: it reports,
// keeps the player's progress, and never crashes or loops.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

using e2e::RunBinary;

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = e2e::ReadAll(file);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class RobustnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("dm_robust_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        prefs = (dir / "p.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the output even when the status is wrong, so the caller's own checks still run. A
    // crash never gives status 0, so the default also serves as the crash check. The arguments
    // pass through a shell and are split at spaces.
    std::string Run(const std::string& args, int expectStatus = 0) {
        auto r = RunBinary("--headless --content " + content.string() + " --prefs " + prefs + " " + args);
        EXPECT_EQ(r.status, expectStatus) << r.output.substr(0, 4000);
        return r.output;
    }

    fs::path dir, content;
    std::string prefs;
};

TEST_F(RobustnessTest, CheckContentReportsEveryBrokenFileByItsKind) {
    struct Broken {
        const char* file;
        std::string text;
        std::string says;
    };
    // The bracket text is well-formed JSON, so depth is its one fault. The avatar and floor
    // entries only require the file to be named, whatever the complaint about it.
    const Broken broken[] = {
        {"levels/level_5.json", std::string(30000, '[') + std::string(30000, ']'), "nested deeper than 64 levels"},
        {"scenes/main_scene.json", "{}", "main_scene.json: /children: a scene needs at least one object"},
        {"arena/never_used.json", R"({"name": "A", "name": "B"})", "never_used.json: /: duplicate key \"name\""},
        {"anim/ring.controller.json", R"({"name": "ring", "layers": [], "layers": []})",
         "ring.controller.json: /: duplicate key \"layers\""},
        {"anim/humanoid_idle.clip.json", R"({"length": "long"})",
         "humanoid_idle.clip.json: /length: expected a number"},
        {"anim/extra.avatar.json", "[1, 2]", "extra.avatar.json"},
        {"materials/floor.json", R"({"colors": 5})", "floor.json"},
        {"skins/icons/skin_10.png", "not an image", "skin_10.png: too short to be a PNG image"},
        {"notes.txt", "hello", "notes.txt: not a kind of content file"},
    };
    for (const Broken& b : broken) std::ofstream(content / b.file, std::ios::binary | std::ios::trunc) << b.text;
    // A table value that is not a text, and a key written twice in a table.
    Replace(content / "localization/localization_german.json", "{", R"({"level_number_a": 5, "level_number_a": "x",)");
    Replace(content / "localization/localization_french.json", "{", R"({"extra_key": ["a"],)");

    auto r = RunBinary("--check-content --content " + content.string());
    EXPECT_EQ(r.status, 1);
    // One run has to name all the files, so a check that stopped at its first error would fail
    // here.
    for (const Broken& b : broken) EXPECT_NE(r.output.find(b.says), std::string::npos) << b.file << "\n" << r.output;
    EXPECT_NE(r.output.find("localization_german.json: /: duplicate key \"level_number_a\""), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("localization_french.json: /extra_key: expected a text, got array"), std::string::npos)
        << r.output;
}

// Content the game cannot run, though every file of it reads: the check names each place.
TEST_F(RobustnessTest, CheckContentRefusesWhatWouldFailAtRunTime) {
    fs::remove(content / "SceneLoaderCanvas.json");
    fs::remove(content / "scenes/preloader.json");
    std::ofstream(content / "levels/level_empty.json", std::ios::trunc) << "{}";
    std::ofstream(content / "arena/noisy.json", std::ios::trunc)
        << R"({"name": "N", "components": [{"type": "AudioSource", "Clip": "../../etc/passwd", "PlayOnAwake": true}],
              "children": [{"name": "M", "components": [{"type": "Animator", "Controller": "anim/missing",
                                                         "Avatar": "anim/nobody"}]}]})";
    std::ofstream(content / "presets/levels_none.json", std::ios::trunc)
        << R"({"UseResourcesLoading": true, "Levels": []})";
    auto r = RunBinary("--check-content --content " + content.string());
    EXPECT_EQ(r.status, 1);
    for (const char* says : {"SceneLoaderCanvas.json: missing", "scenes/preloader.json: missing",
                             "level_empty.json: /: a level needs a LevelController component",
                             "noisy.json: /components/0/Clip: bad resource path '../../etc/passwd'",
                             "noisy.json: /children/0/components/0/Controller: no file 'anim/missing.controller.json'",
                             "noisy.json: /children/0/components/0/Avatar: no file 'anim/nobody.avatar.json'",
                             "levels_none.json: /Levels: a levels preset needs at least one level",
                             // built as the game builds it: the sound source finds no clip to load
                             "noisy.json: when built: sound ../../etc/passwd: "})
        EXPECT_NE(r.output.find(says), std::string::npos) << says << "\n" << r.output;
}

// A level file nested far too deep once crashed every start after the level number was saved.
TEST_F(RobustnessTest, ADeepLevelFileNeverCrashesTheGame) {
    std::ofstream(content / "levels/level_2.json", std::ios::trunc)
        << std::string(30000, '[') + std::string(30000, ']');
    engine::PrefsStore::Open(prefs, nullptr)->SetInt("clevel", 2);
    // The second start works with the store the first one left behind, so both the message and the
    // saved level have to survive a start.
    for (int start = 0; start < 2; ++start) {
        std::string out = Run("--seconds 3");
        EXPECT_NE(out.find("nested deeper than 64 levels"), std::string::npos) << out;
    }
    EXPECT_EQ(engine::PrefsStore::Open(prefs, nullptr)->GetInt("clevel"), 2);
}

// Values that cannot be read as they are stay as they are through a plain start; a number kept as text
// is the player's number.
TEST_F(RobustnessTest, APlainStartRewritesNoStoredValue) {
    {
        auto store = engine::PrefsStore::Open(prefs, nullptr);
        store->SetString("cskin", "green");
        store->SetString("coins", "340");
        store->SetInt("clevel", 2);
    }
    Run("--seconds 3");
    auto store = engine::PrefsStore::Open(prefs, nullptr);
    // The kind is compared as well as the text, since a value rewritten as another kind could
    // still read back the same.
    EXPECT_EQ(store->GetRaw("cskin")->Kind, engine::PrefKind::String);
    EXPECT_EQ(store->GetString("cskin"), "green");
    EXPECT_EQ(store->GetString("coins"), "340");
    EXPECT_EQ(store->GetInt("clevel"), 2);
}

// A damaged row costs that value only: the level and coins stay.
TEST_F(RobustnessTest, ADamagedRowLosesOnlyItsOwnValue) {
    {
        auto store = engine::PrefsStore::Open(prefs, nullptr);
        store->SetInt("clevel", 3);
        store->SetInt("coins", 340);
        store->SetInt("keys", 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "PRAGMA ignore_check_constraints = 1; UPDATE prefs SET int_value = 'two' WHERE key = 'keys';",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    std::string out = Run("--seconds 3");
    // The printed index counts from zero: clevel 3 appears as 2.
    EXPECT_NE(out.find("Level index: 2"), std::string::npos) << out;
    EXPECT_NE(out.find("prefs_quarantine"), std::string::npos) << out;
    auto store = engine::PrefsStore::Open(prefs, nullptr);
    EXPECT_EQ(store->GetInt("clevel"), 3);
    EXPECT_EQ(store->GetInt("coins"), 340);
    for (const auto& f : fs::directory_iterator(dir)) EXPECT_EQ(f.path().string().find(".corrupt-"), std::string::npos);
}

// Another process holding the store: the stored level is played, and the player is told nothing is saved.
TEST_F(RobustnessTest, ALockedStoreIsPlayedReadOnly) {
    engine::PrefsStore::Open(prefs, nullptr)->SetInt("clevel", 3);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &holder), SQLITE_OK);
    // The transaction stays open until the run has ended, so the binary meets the lock from start
    // to finish. The update writes the value already stored and is rolled back, so it cannot
    // account for the 3 read at the end.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET int_value = 3;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string out = Run("--seconds 3");
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_NE(out.find("Level index: 2"), std::string::npos) << out;
    EXPECT_NE(out.find("progress of this run will not be saved"), std::string::npos) << out;
    EXPECT_NE(out.find("the saved game can only be read"), std::string::npos) << "the player is told: " << out;
    EXPECT_EQ(engine::PrefsStore::Open(prefs, nullptr)->GetInt("clevel"), 3);
}

// The same seed gives the same run, to the byte of its log and analytics reports.
TEST_F(RobustnessTest, TheSameSeedGivesTheSameRun) {
    auto play = [&](int round) {
        fs::remove(prefs);
        fs::remove(prefs + "-wal");
        const std::string analytics = (dir / ("a" + std::to_string(round) + ".jsonl")).string();
        std::string out = Run("--autoplay --seconds 12 --dt 0.02 --seed 7 --analytics-log " + analytics);
        return out + "\n" + e2e::ReadAll(analytics);
    };
    const std::string first = play(1);
    EXPECT_NE(first.find("Game state -> Start"), std::string::npos) << first;
    EXPECT_EQ(play(2), first);
}

}  // namespace

namespace {
// Whether a layout check listed `text` among the visible elements.
bool Shows(const std::string& out, const std::string& text) {
    return out.find("\"" + text + "\"") != std::string::npos;
}
}  // namespace

// The store's state reaches the player in the game's language, after the daily reward window rather
// than over it: an unreadable file kept aside, a store that lives in memory only.
TEST_F(RobustnessTest, TheStoresNoticeWaitsForTheDailyWindowAndSpeaksTheLanguage) {
    std::ofstream(prefs, std::ios::binary) << std::string("not a store at all\0\x01\x02", 21);
    std::ofstream(dir / "daily.txt") << "1.0 tap CollectButton\n2.0 tap CloseButton\n";
    std::string out = Run("--lang ukrainian --seconds 4.2 --input " + (dir / "daily.txt").string() +
                          " --layout-check-at 1.5 --layout-check-at 4.0");
    EXPECT_EQ(out.find("OVERLAP"), std::string::npos) << out;
    size_t second = out.find("at 4.0");
    ASSERT_NE(second, std::string::npos) << out;
    EXPECT_FALSE(Shows(out.substr(0, second), "НОВА ЗБЕРЕЖЕНА ГРА")) << "not over the daily window: " << out;
    EXPECT_TRUE(Shows(out.substr(second), "НОВА ЗБЕРЕЖЕНА ГРА")) << out;
    EXPECT_NE(out.find("p.sqlite3.corrupt-"), std::string::npos) << out;

    // A folder that cannot be made: the run plays from memory and says so.
    prefs = "/proc/no-such-folder/p.sqlite3";
    out = Run("--seconds 4.2 --input " + (dir / "daily.txt").string() + " --layout-check-at 4.0");
    EXPECT_EQ(out.find("OVERLAP"), std::string::npos) << out;
    EXPECT_TRUE(Shows(out, "PROGRESS WILL NOT BE SAVED")) << out;
    EXPECT_NE(out.find("NO SAVED GAME CAN BE MADE ON THIS DEVICE"), std::string::npos) << out;
}
