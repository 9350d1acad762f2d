/*
 * Exercises the preferences store against real SQLite files in a scratch folder. A typical test
 * opens a store, writes values, destroys the object so the file is closed, then reopens it, often
 * after changing the file through raw bytes or a second SQLite connection. Three outcomes of
 * opening are told apart: a store with an empty error, a store with a message because the file was
 * set aside or is used read-only, and null with the reason. The captured log and the file names
 * left in the folder are further evidence. Closing comes before raw edits because recent writes
 * may still sit in the "-wal" file.
 */
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "engine/device/DeviceTestSupport.h"
#include "engine/device/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefKind;
using engine::PrefsStore;

// Binary mode keeps the bytes exact for comparisons. A file that is missing or can't be opened
// reads as an empty string, not as a failure.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are in the file
// before a store opens it. The parent folder has to exist.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Runs SQL on a file through a connection of its own, as another program editing the file would.
void RawExec(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A fatal assertion here leaves only this helper; the calling test goes on with its next
    // statement.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied before it is freed, and the connection is closed before the result is
    // checked, so failing SQL leaves no lock behind for the rest of the test.
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Lists what was set aside directly in this folder, files and folders alike. A "-wal" companion is
// left out, so a store moved together with its log counts once. Sorting is needed because
// directory order is unspecified.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.size() > 4 &&
            name.compare(name.size() - 4, 4, "-wal") != 0) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

class PrefsStoreTest : public devtest::DeviceTest {
protected:
    // The fixture creates only Dir, so opening this path also requires the store to create the
    // missing "sub" folder.
    std::string StorePath() const { return (Dir / "sub" / "prefs.sqlite3").string(); }

    // For opens that must succeed without any notice. The error starts as "stale", so the check
    // passes only if Open clears it on success. The result can still be null, because these checks
    // don't stop the test.
    std::unique_ptr<PrefsStore> OpenClean(const std::string& path) {
        std::string error = "stale";
        auto store = PrefsStore::Open(path, &error);
        EXPECT_TRUE(store) << error;
        EXPECT_EQ(error, "");
        return store;
    }
};

// The same behaviour is owed by the file store and the in-memory form.
void ExerciseBasics(PrefsStore& store) {
    // Needs an empty store. Reading an absent key gives 0 or the caller's fallback and must not
    // create the key, which the HasKey check after the reads confirms.
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("clevel", 1), 1);
    EXPECT_EQ(store.GetString("skins", "10"), "10");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.GetRaw("coins").has_value());

    // The fallback 7 is not among the values, so a read that failed can't pass for a stored one.
    for (int value : {0, -1, 42, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(store.SetInt("coins", value));
        EXPECT_EQ(store.GetInt("coins", 7), value);
    }
    ASSERT_TRUE(store.SetString("skins", "10,12,15"));
    EXPECT_EQ(store.GetString("skins"), "10,12,15");
    // An empty string is a stored value, distinct from an absent key: the fallback must not
    // replace it.
    ASSERT_TRUE(store.SetString("empty", ""));
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    // The explicit length 3 keeps the NUL and the "b". A store that measured text up to the first
    // NUL would hand back just "a".
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(store.SetString("nul", withNul));
    EXPECT_EQ(store.GetString("nul"), withNul);

    // A value of the other type is not converted: the fallback comes back, and GetRaw tells why.
    ASSERT_TRUE(store.SetString("clevel", "3"));
    EXPECT_EQ(store.GetInt("clevel", 1), 1);
    ASSERT_TRUE(store.GetRaw("clevel"));
    EXPECT_EQ(store.GetRaw("clevel")->Kind, PrefKind::String);
    EXPECT_EQ(store.GetRaw("clevel")->Text, "3");
    ASSERT_TRUE(store.SetInt("clevel", 4));  // setting the other type replaces value and type
    EXPECT_EQ(store.GetString("clevel", "none"), "none");
    EXPECT_EQ(store.GetRaw("clevel")->Kind, PrefKind::Int);
    EXPECT_EQ(store.GetRaw("clevel")->Text, "4");
    EXPECT_EQ(store.GetRaw("clevel")->Int, 4);

    // Keys come back in name order, not in the order they were first set (coins, skins, empty,
    // nul, clevel), and a key whose type was replaced is listed once.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"clevel", "coins", "empty", "nul", "skins"}));
    ASSERT_TRUE(store.DeleteKey("coins"));
    // Deleting an absent key counts as success.
    ASSERT_TRUE(store.DeleteKey("never-there"));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 5), 5);
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
    store.Save();
}

TEST_F(PrefsStoreTest, FileAndMemoryStoresRoundTripTypedValues) {
    auto file = OpenClean(StorePath());
    ASSERT_TRUE(file);
    ExerciseBasics(*file);
    auto memory = PrefsStore::OpenInMemory();
    ASSERT_TRUE(memory);
    ExerciseBasics(*memory);
    // Nothing above may log, not even the reads that asked for the wrong type.
    EXPECT_TRUE(Lines.empty());
}

TEST_F(PrefsStoreTest, ValuesPersistAcrossReopenWithAndWithoutSave) {
    {
        auto store = OpenClean(StorePath());
        ASSERT_TRUE(store);
        store->SetInt("clevel", 12);
        store->SetString("lreward", "2024-05-01 23:00:00");
        store->Save();
        store->SetInt("coins", 340);  // after the checkpoint: lives in the log only
        store->DeleteKey("never-there");
    }
    auto store = OpenClean(StorePath());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("clevel"), 12);
    EXPECT_EQ(store->GetInt("coins"), 340);
    EXPECT_EQ(store->GetString("lreward"), "2024-05-01 23:00:00");
    // The path is reported just as it was passed in.
    EXPECT_EQ(store->Path(), StorePath());

    // The file identifies itself, so another program's database is never taken for ours.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PrefsStoreTest, ValueSurvivesSigkillRightAfterTheSet) {
    const std::string path = StorePath();
    // The returned store is destroyed at the end of this statement, so no open SQLite connection
    // is carried across the fork, which SQLite does not support.
    OpenClean(path);  // create it first so the child only writes
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::string error;
        auto store = PrefsStore::Open(path, &error);
        // The child leaves through _exit, since returning would run the fixture's teardown and
        // delete the folder the parent still needs. Code 3 means the open failed, 4 that the
        // signal did not kill it.
        if (!store) _exit(3);
        // The last round writes 20 * 10 = 200, the value the parent expects.
        for (int i = 1; i <= 20; ++i) store->SetInt("coins", i * 10);
        store->SetString("skins", "10,12");
        store->SetInt("clevel", 7);
        raise(SIGKILL);  // no destructor, no checkpoint, no close
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = OpenClean(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("clevel"), 7);
    EXPECT_EQ(store->GetInt("coins"), 200);
    EXPECT_EQ(store->GetString("skins"), "10,12");
}

TEST_F(PrefsStoreTest, KeysAreBoundNeverSplicedIntoSql) {
    // The last few keys would collide if keys were cut at a NUL, trimmed or compared without case:
    // "a", "a\0b", "A" and "a " must stay four separate entries. The empty string is a valid key
    // too.
    const std::vector<std::string> keys = {
        "it's", "\"double\"", "'; DROP TABLE prefs; --", "ключ", "鍵🙂", "%_*",
        "",     "a",          std::string("a\0b", 3),    "A",    "a ",
    };
    {
        auto store = OpenClean(StorePath());
        ASSERT_TRUE(store);
        // Each key gets its own number from 100 up, so neither a mixed-up key nor the fallback 0
        // can look right.
        for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetInt(keys[i], static_cast<int>(i) + 100));
        store->SetString("name", "O'Brien \"the\" 🙂; DELETE FROM prefs;");
    }
    auto store = OpenClean(StorePath());
    ASSERT_TRUE(store);
    // The extra one is "name". A full count also shows that neither embedded SQL statement ran.
    EXPECT_EQ(store->Keys().size(), keys.size() + 1);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << "key #" << i;
    }
    EXPECT_EQ(store->GetString("name"), "O'Brien \"the\" 🙂; DELETE FROM prefs;");
    // Deleting "a" has to match the whole key, leaving its near twins alone.
    store->DeleteKey("a");
    EXPECT_TRUE(store->HasKey(std::string("a\0b", 3)));
    EXPECT_TRUE(store->HasKey("A"));
}

// Name is both the trace label and the case's folder name, so it has to be unique and usable as
// one. Make gets a path whose folder exists but where nothing has been created yet.
struct DamageCase {
    const char* Name;
    std::function<void(const fs::path&)> Make;
};

TEST_F(PrefsStoreTest, DamagedFilesAreSetAsideAndAFreshStoreOpens) {
    std::vector<DamageCase> cases = {
        {"garbage bytes", [](const fs::path& p) { WriteAll(p, std::string(3000, 'x') + "not a database"); }},
        {"another program's database",
         [](const fs::path& p) { RawExec(p, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        {"a newer schema version",
         [](const fs::path& p) {
             // The store is dropped at once, closing the file before the raw edit. A null error
             // pointer is accepted.
             PrefsStore::Open(p.string(), nullptr);
             RawExec(p, "PRAGMA user_version = 9;");
         }},
        {"our id with another table layout",
         [](const fs::path& p) {
             // The id is the store's own, so recognising the id alone is not enough: the columns
             // have to be checked as well.
             RawExec(p, "CREATE TABLE prefs(key TEXT, value TEXT); PRAGMA application_id = " +
                            std::to_string(PrefsStore::APPLICATION_ID) + "; PRAGMA user_version = 1;");
         }},
        {"a store cut short",
         [](const fs::path& p) {
             {
                 // 400 values of 200 bytes make at least 80,000 bytes, so halving the file cuts
                 // away real data while its header stays intact. Saving and closing first moves
                 // the values out of the log into the file being cut.
                 auto store = PrefsStore::Open(p.string(), nullptr);
                 for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
                 store->Save();
             }
             std::string bytes = ReadAll(p);
             WriteAll(p, bytes.substr(0, bytes.size() / 2));
         }},
        {"a folder in its place", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    };
    if (geteuid() != 0) {  // root reads through file permissions
        cases.push_back({"an unreadable file", [](const fs::path& p) {
                             PrefsStore::Open(p.string(), nullptr)->SetInt("coins", 3);
                             fs::permissions(p, fs::perms::none);
                         }});
    }
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path dir = Dir / c.Name;
        const fs::path path = dir / "prefs.sqlite3";
        fs::create_directories(dir);
        c.Make(path);
        // Taken before opening, since the open moves the damaged item away. A folder has no bytes
        // to compare, so only its move is checked.
        const bool wasFile = fs::is_regular_file(path);
        const std::string original = wasFile ? ReadAll(path) : "";
        // Making the damage may itself log, and so did earlier cases; the warning checked below
        // must come from this open.
        Lines.clear();

        std::string error;
        auto store = PrefsStore::Open(path.string(), &error);
        ASSERT_TRUE(store) << error;
        // A valid store together with a non-empty error means the open succeeded after recovery.
        // The message names both the original path and the new place of the old file.
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find("set aside"), std::string::npos) << error;
        EXPECT_TRUE(Logged(engine::device::LOG_WARNING, "set aside")) << error;

        const std::vector<fs::path> aside = SetAsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(error.find(aside[0].string()), std::string::npos) << error;
        if (wasFile) {
            EXPECT_EQ(ReadAll(aside[0]), original);
        }

        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(store->SetInt("clevel", 2));
        // Closed before reopening. The second open must raise no notice, which shows that the
        // fresh file is a normal store and the recovery is not repeated.
        store.reset();
        auto again = OpenClean(path.string());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetInt("clevel"), 2);
    }
}

TEST_F(PrefsStoreTest, AnotherSchemaVersionIsSetAsideWithEveryReadableValueCarriedOver) {
    const fs::path path = Dir / "prefs.sqlite3";
    {
        auto store = OpenClean(path.string());
        ASSERT_TRUE(store);
        store->SetInt("clevel", 7);
        store->SetString("skins", "10,12");
    }
    // Only the version number changes; the table still has the layout the store wrote, so both
    // values remain readable and can be copied into the fresh store.
    RawExec(path, "PRAGMA user_version = 2;");
    std::string error;
    auto store = PrefsStore::Open(path.string(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_NE(error.find("carried over 2 of 2"), std::string::npos) << error;
    EXPECT_EQ(store->GetInt("clevel"), 7);
    EXPECT_EQ(store->GetString("skins"), "10,12");
    ASSERT_EQ(SetAsideFiles(Dir).size(), 1u);
    EXPECT_EQ(store->SetAsidePath(), SetAsideFiles(Dir)[0].string());
}

// SQLite treats a zero-byte file as an empty database, so this must open without a message and
// leave nothing set aside.
TEST_F(PrefsStoreTest, AnEmptyFileIsAFreshStoreNotDamage) {
    WriteAll(Dir / "prefs.sqlite3", "");
    auto store = OpenClean((Dir / "prefs.sqlite3").string());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("coins", 1));
    EXPECT_TRUE(SetAsideFiles(Dir).empty());
}

TEST_F(PrefsStoreTest, SetAsideNeverOverwritesAndTakesTheStaleLogAlong) {
    const fs::path path = Dir / "prefs.sqlite3";
    std::vector<std::string> originals;
    // Rounds follow each other quickly in one folder, so names built from a coarse clock alone
    // could repeat and lose an earlier file.
    for (int round = 0; round < 3; ++round) {
        // The round digit makes these strings ascend, so the sorted contents can be compared with
        // them directly.
        originals.push_back("garbage round " + std::to_string(round) + std::string(600, '#'));
        WriteAll(path, originals.back());
        WriteAll(path.string() + "-wal", "stale log " + std::to_string(round));
        std::string error;
        ASSERT_TRUE(PrefsStore::Open(path.string(), &error)) << error;
        EXPECT_FALSE(error.empty());
    }
    const std::vector<fs::path> aside = SetAsideFiles(Dir);
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const fs::path& p : aside) {
        contents.push_back(ReadAll(p));
        // SQLite finds a log by the database's name plus "-wal", so the old log has to move under
        // the matching new name; left behind, it would sit where the fresh store's log belongs.
        // The rfind from position 0 is a starts-with test.
        EXPECT_EQ(ReadAll(p.string() + "-wal").rfind("stale log ", 0), 0u) << p;
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, originals);
    // Also holds when there is no log at all, since a missing file reads as empty.
    EXPECT_EQ(ReadAll(path.string() + "-wal").find("stale log"), std::string::npos);
}

TEST_F(PrefsStoreTest, AStoreHeldByAnotherProcessIsUsedReadOnlyWithItsValues) {
    // A holder that keeps even readers out, and one that only holds the write lock.
    for (const char* hold : {"PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                             "UPDATE prefs SET int_value = 56 WHERE key = 'coins';",
                             "BEGIN IMMEDIATE; UPDATE prefs SET int_value = 56 WHERE key = 'coins';"}) {
        SCOPED_TRACE(hold);
        const fs::path path = Dir / "prefs.sqlite3";
        // Each round starts from nothing; removing a file that isn't there is no error.
        fs::remove(path);
        fs::remove(path.string() + "-wal");
        {
            auto store = OpenClean(path.string());
            store->SetInt("clevel", 4);
            store->SetInt("coins", 55);
        }
        // The holder is a second connection in this same process. SQLite applies its locks between
        // connections, so it blocks the store as another program would.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, hold, nullptr, nullptr, nullptr), SQLITE_OK);
        std::string error;
        auto store = PrefsStore::Open(path.string(), &error);
        ASSERT_TRUE(store) << error;
        EXPECT_TRUE(store->ReadOnly());
        EXPECT_NE(error.find("will not be saved"), std::string::npos) << error;
        EXPECT_TRUE(Logged(engine::device::LOG_WARNING, "will not be saved"));
        // The committed values, not the holder's open transaction, and a write stays in this run only.
        EXPECT_EQ(store->GetInt("clevel"), 4);
        EXPECT_EQ(store->GetInt("coins"), 55);
        // A write to a read-only store still returns true and is visible to later reads, so
        // callers must ask ReadOnly to learn whether it will last.
        EXPECT_TRUE(store->SetInt("coins", 70));
        EXPECT_EQ(store->GetInt("coins"), 70);
        store.reset();
        // A locked file is not a damaged one and must stay in place.
        EXPECT_TRUE(SetAsideFiles(Dir).empty());
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        auto again = OpenClean(path.string());
        EXPECT_FALSE(again->ReadOnly());
        // Neither the holder's rolled-back 56 nor the temporary 70 reached the file.
        EXPECT_EQ(again->GetInt("coins"), 55);
    }
}

TEST_F(PrefsStoreTest, ADamagedRowIsQuarantinedAndEveryOtherValueKept) {
    const fs::path path = Dir / "prefs.sqlite3";
    {
        auto store = OpenClean(path.string());
        store->SetInt("clevel", 7);
        store->SetInt("coins", 340);
        store->SetInt("cskin", 12);
        store->SetString("skins", "10,12");
    }
    // Rows no build of the game writes, made the way a hand edit or another tool would.
    RawExec(path,
            "PRAGMA ignore_check_constraints = 1; "
            "UPDATE prefs SET int_value = 'twelve' WHERE key = 'cskin'; "
            "INSERT INTO prefs VALUES ('keys', 9, 1, NULL);");
    std::string error;
    auto store = PrefsStore::Open(path.string(), &error);
    ASSERT_TRUE(store) << error;
    // Unlike a file set aside, damaged rows leave the error empty; they are reported through the
    // log and QuarantinedKeys.
    EXPECT_EQ(error, "");
    EXPECT_FALSE(store->ReadOnly());
    EXPECT_TRUE(SetAsideFiles(Dir).empty());
    EXPECT_EQ(store->QuarantinedKeys(), (std::vector<std::string>{"cskin", "keys"}));
    EXPECT_TRUE(Logged(engine::device::LOG_WARNING, "prefs_quarantine"));
    EXPECT_EQ(store->GetInt("clevel"), 7);
    EXPECT_EQ(store->GetInt("coins"), 340);
    EXPECT_EQ(store->GetString("skins"), "10,12");
    // A quarantined key counts as absent, so it can be set again without touching the row that was
    // kept.
    EXPECT_FALSE(store->HasKey("cskin"));
    EXPECT_TRUE(store->SetInt("cskin", 13));
    store.reset();

    // The damaged rows are kept as they were, and the store opens clean from now on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // SQLite lets a column hold a value of another type, so the kept row still has the text
    // "twelve" and is read back as text.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, int_value FROM prefs_quarantine ORDER BY key", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "cskin");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "twelve");
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    auto again = OpenClean(path.string());
    // The list covers rows moved by this open only: it is empty here although the quarantine table
    // still holds two.
    EXPECT_TRUE(again->QuarantinedKeys().empty());
    EXPECT_EQ(again->GetInt("cskin"), 13);
}

TEST_F(PrefsStoreTest, UnusablePathsFailWithTheReason) {
    WriteAll(Dir / "plain-file", "x");
    std::string error;
    // A plain file stands where the parent folder should be, so no store can be created there and
    // the result is null.
    EXPECT_FALSE(PrefsStore::Open((Dir / "plain-file" / "prefs.sqlite3").string(), &error));
    EXPECT_NE(error.find("plain-file"), std::string::npos) << error;
    EXPECT_FALSE(PrefsStore::Open("", &error));
    EXPECT_FALSE(error.empty());
    // An open that fails outright is logged as an error, while the recoverable cases log a
    // warning.
    EXPECT_TRUE(Logged(engine::device::LOG_ERROR, "plain-file"));
}

TEST_F(PrefsStoreTest, AWriteProtectedStoreIsUsedReadOnlyAndLeftInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through file permissions";
    const fs::path path = Dir / "prefs.sqlite3";
    {
        auto store = OpenClean(path.string());
        store->SetInt("clevel", 9);
        store->SetString("skins", "10,11");
    }
    // This replaces the whole permission set, so the file stays readable but loses its write bit.
    // That leads to read-only use, whereas a file that can't be read at all is set aside.
    fs::permissions(path, fs::perms::owner_read);
    std::string error;
    auto store = PrefsStore::Open(path.string(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->ReadOnly());
    EXPECT_NE(error.find("write-protected"), std::string::npos) << error;
    EXPECT_EQ(store->GetInt("clevel"), 9);
    EXPECT_EQ(store->GetString("skins"), "10,11");
    EXPECT_TRUE(SetAsideFiles(Dir).empty());
}

TEST_F(PrefsStoreTest, OutOfRangeIntegerFromOutsideReadsAsFallback) {
    const fs::path path = Dir / "prefs.sqlite3";
    auto store = OpenClean(path.string());
    store->SetInt("coins", 1);
    // Changed while the store is open, so the next read must see the file's current value.
    // 9000000000 fits SQLite's 64-bit integers but not an int; plain narrowing would give
    // 410065408 instead of the fallback.
    RawExec(path, "UPDATE prefs SET int_value = 9000000000 WHERE key = 'coins';");
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    // The raw form still shows the full number that GetInt refused.
    EXPECT_EQ(store->GetRaw("coins")->Text, "9000000000");
    EXPECT_TRUE(Logged(engine::device::LOG_WARNING, "outside int range"));
}

TEST_F(PrefsStoreTest, DefaultPathFollowsTheDataHomeRules) {
    // Copies the value, because the pointer from getenv may not survive a later setenv. An unset
    // variable stays distinct from an empty one, so it can be restored exactly.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = keep("XDG_DATA_HOME");
    const auto home = keep("HOME");
    struct Case {
        const char* Xdg;
        const char* Home;
        const char* Expected;
    };
    // Only an absolute XDG_DATA_HOME is used; unset, relative and empty values all lead to
    // .local/share under HOME.
    for (const Case& c : {Case{"/data", "/home/u", "/data/dunmarrow/prefs.sqlite3"},
                          Case{nullptr, "/home/u", "/home/u/.local/share/dunmarrow/prefs.sqlite3"},
                          Case{"relative/dir", "/home/u", "/home/u/.local/share/dunmarrow/prefs.sqlite3"},
                          Case{"", "/home/u", "/home/u/.local/share/dunmarrow/prefs.sqlite3"}}) {
        c.Xdg ? setenv("XDG_DATA_HOME", c.Xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.Home, 1);
        EXPECT_EQ(PrefsStore::DefaultPath(), c.Expected) << (c.Xdg ? c.Xdg : "(unset)");
    }
    // The loop uses non-fatal checks, so a mismatch still reaches this restore and later tests see
    // the original environment.
    xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}

}  // namespace
