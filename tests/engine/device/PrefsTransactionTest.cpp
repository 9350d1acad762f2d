// Several writes as one transaction: all of them survive, or none, also when the process dies between
// them.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "engine/device/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps parallel runs apart. The -wal and -shm companions are
// removed too, because SQLite could apply an old log to a new file of the same name.
fs::path FreshFile(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("dm_prefs_tx_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return file;
}

std::unique_ptr<engine::PrefsStore> Open(const fs::path& file) {
    std::string err;
    auto store = engine::PrefsStore::Open(file.string(), &err);
    EXPECT_TRUE(store) << err;
    return store;
}

}  // namespace

TEST(PrefsTransactionTest, WritesTogetherOrNotAtAllAndJoinsAnOuterTransaction) {
    fs::path file = FreshFile("together.sqlite3");
    {
        auto store = Open(file);
        store->SetInt("coins", 300);
        // The callback's result decides the outcome: both writes succeed, the final false undoes
        // them, and coins is 300 again.
        EXPECT_FALSE(store->WriteTogether(
            [&] { return store->SetInt("coins", 200) && store->SetString("skins", "10,12") && false; }));
        EXPECT_EQ(store->GetInt("coins"), 300);
        EXPECT_FALSE(store->HasKey("skins"));
        EXPECT_TRUE(store->WriteTogether([&] {
            // SQLite cannot start a transaction inside another, so the inner call has to join the
            // outer one, and its result becomes part of the outer result.
            return store->SetInt("coins", 200) &&
                   store->WriteTogether([&] { return store->SetString("skins", "10,12"); });
        }));
        // The store takes single writes again afterwards.
        EXPECT_TRUE(store->SetInt("cskin", 12));
    }
    auto reopened = Open(file);
    EXPECT_EQ(reopened->GetInt("coins"), 200);
    EXPECT_EQ(reopened->GetString("skins"), "10,12");
    EXPECT_EQ(reopened->GetInt("cskin"), 12);
}

TEST(PrefsTransactionTest, AKillBetweenTheWritesKeepsNeither) {
    fs::path file = FreshFile("killed.sqlite3");
    // This store closes at the end of the statement, so 300 is committed and no connection is open
    // across the fork.
    Open(file)->SetInt("coins", 300);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = engine::PrefsStore::Open(file.string(), nullptr);
        store->WriteTogether([&] {
            store->SetInt("coins", 200);
            // _exit skips destructors, so neither a commit nor an orderly rollback takes place.
            _exit(0);  // dies after the first write, before the second and the commit
            return store->SetString("skins", "10,12");
        });
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    auto store = Open(file);
    // The 200 never got its commit, so the next opening must find the old value and no skins key.
    EXPECT_EQ(store->GetInt("coins"), 300);
    EXPECT_FALSE(store->HasKey("skins"));
}
