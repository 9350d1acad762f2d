#include "engine/device/PrefsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceLog.h"
#include "engine/device/MainLoop.h"
#include "engine/device/PrefsFile.h"

namespace engine {
namespace {

using namespace prefsfile;

// ReadOnly: a valid store that this process cannot write (write-protected, in a read-only folder, or held
// by another process); it is read, never set aside.
enum class Outcome { Ok, Damaged, ReadOnly, Failed };

}  // namespace

struct PrefsStore::Impl {
    std::string Path;
    DbPtr Db;
    StmtPtr Get;
    StmtPtr Has;
    StmtPtr SetIntStmt;
    StmtPtr SetStringStmt;
    StmtPtr Delete;
    StmtPtr DeleteAllStmt;
    StmtPtr KeysStmt;
    bool InMemory = false;
    // A copy in memory of a store that cannot be written: writes reach the copy, never the file.
    bool ReadOnly = false;
    std::vector<std::string> Quarantined;
    std::function<void()> CommitObserver;
    bool NestedFailed = false;
    std::string SetAside;  // where the unreadable file this store replaced went  // a WriteTogether inside the open one
                           // gave up: so does the open one

    // Called once a change the game asked for is committed (a lone write, or a WriteTogether). The
    // observer lets tests look at every state a kill could leave behind; the two environment switches
    // are the same fault point for whole runs of the binary (the commit-kill campaign).
    void Committed() {
        if (CommitObserver) CommitObserver();
        if (InMemory) return;
        static long long commits = 0;
        static const long long killAfter = [] {
            const char* text = std::getenv("DUNMARROW_KILL_AFTER_COMMIT");
            return text ? std::atoll(text) : 0LL;
        }();
        static const char* trace = std::getenv("DUNMARROW_COMMIT_TRACE");
        ++commits;
        if (trace && *trace) {
            if (FILE* out = std::fopen(trace, "a")) {
                long long frame = Engine::HasCurrent() ? Time::frameCount() : -1;
                std::fprintf(out, "%lld %lld\n", commits, frame);
                std::fclose(out);
            }
        }
        if (killAfter > 0 && commits == killAfter) std::raise(SIGKILL);
    }

    // A public write: steps it and reports the commit when it was not part of a WriteTogether.
    bool Write(const StmtUse& use, const std::string& what) {
        if (!RunWrite(use, what)) return false;
        if (sqlite3_get_autocommit(Db.get())) Committed();
        return true;
    }

    std::string Where() const { return "prefs store " + Quoted(Path); }

    // Opens the file and checks that it is a store of ours, creating the schema in an empty file, and
    // moves damaged rows to the quarantine table. On Damaged and ReadOnly, salvage holds every row that
    // could still be read.
    static Outcome TryOpen(const std::string& path, std::unique_ptr<Impl>* out, std::string* problem, RowScan* salvage);
    bool QuarantineDamagedRows(std::string* problem);

    std::string LastError() const { return sqlite3_errmsg(Db.get()); }

    bool Prepare(std::string* problem) {
        auto prepare = [&](const char* sql, StmtPtr* out) {
            sqlite3_stmt* raw = nullptr;
            int rc = sqlite3_prepare_v3(Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            out->reset(raw);
            if (rc != SQLITE_OK) *problem = LastError();
            return rc == SQLITE_OK;
        };
        return prepare("SELECT kind, int_value, text_value FROM prefs WHERE key = ?1", &Get) &&
               prepare("SELECT 1 FROM prefs WHERE key = ?1", &Has) &&
               prepare(
                   "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 1, ?2, NULL) "
                   "ON CONFLICT (key) DO UPDATE SET kind = 1, int_value = excluded.int_value, "
                   "text_value = NULL",
                   &SetIntStmt) &&
               prepare(
                   "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 2, NULL, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET kind = 2, int_value = NULL, "
                   "text_value = excluded.text_value",
                   &SetStringStmt) &&
               prepare("DELETE FROM prefs WHERE key = ?1", &Delete) && prepare("DELETE FROM prefs", &DeleteAllStmt) &&
               prepare("SELECT key FROM prefs ORDER BY key", &KeysStmt);
    }

    // Steps a write statement to completion; logs and returns false when it did not commit.
    bool RunWrite(const StmtUse& use, const std::string& what) {
        int rc = sqlite3_step(use.Get());
        if (rc == SQLITE_DONE) return true;
        device::Log(device::LOG_ERROR, Where() + ": " + what + " failed: " + LastError());
        return false;
    }

    bool Insert(const Row& row) {
        if (row.Kind == KIND_INT) {
            StmtUse use(SetIntStmt);
            if (!BindText(use.Get(), 1, row.Key)) return false;
            sqlite3_bind_int64(use.Get(), 2, row.Int);
            return RunWrite(use, "carrying over key '" + row.Key + "'");
        }
        StmtUse use(SetStringStmt);
        if (!BindText(use.Get(), 1, row.Key) || !BindText(use.Get(), 2, row.Text)) return false;
        return RunWrite(use, "carrying over key '" + row.Key + "'");
    }
};

Outcome PrefsStore::Impl::TryOpen(const std::string& path, std::unique_ptr<Impl>* out, std::string* problem,
                                  RowScan* salvage) {
    const bool memory = path == MEMORY_PATH;
    const bool existed = !memory && Exists(path);
    if (existed && !LooksLikeSqlite(path, problem)) return Outcome::Damaged;
    std::error_code ec;
    if (existed && !fs::is_regular_file(path, ec)) {
        *problem = "is not a file";
        return Outcome::Damaged;
    }
    auto impl = std::make_unique<Impl>();
    impl->Path = path;
    impl->InMemory = memory;
    auto refused = [&](int rc) {
        if (IsDamage(rc)) return Outcome::Damaged;
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) salvage->Locked = true;
        return IsWriteRefusal(rc, existed) ? Outcome::ReadOnly : Outcome::Failed;
    };

    sqlite3* raw = nullptr;
    // A name starting "file:" would be taken as a URI (with options such as nolock) where SQLite is
    // built to read URIs; "./" keeps it the plain relative path it was given as.
    const std::string name = path.rfind("file:", 0) == 0 ? "./" + path : path;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    impl->Db.reset(raw);
    if (rc != SQLITE_OK) {
        *problem = std::string("cannot be opened: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return refused(rc);
    }
    sqlite3* db = impl->Db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

    // The first read touches the file: this is where a file that is not SQLite at all shows itself.
    int64_t pages = 0;
    int64_t appId = 0;
    int64_t version = 0;
    int64_t tables = 0;
    rc = QueryInt(db, "PRAGMA page_count", &pages);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA application_id", &appId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", &tables);
    if (rc != SQLITE_OK) {
        *problem = "cannot be read: " + impl->LastError();
        return refused(rc);
    }

    const bool fresh = pages == 0 || (appId == 0 && version == 0 && tables == 0);
    if (!fresh) {
        if (appId != PrefsStore::APPLICATION_ID) {
            *problem = "is not a preferences store (application id " + std::to_string(appId) + ")";
            return Outcome::Damaged;
        }
        // A store of ours from another version or with another table: it is set aside, but every row
        // that still reads as a key, a kind and its value goes over to the fresh store.
        if (version != PrefsStore::SCHEMA_VERSION) {
            *problem = "has schema version " + std::to_string(version) + ", expected " +
                       std::to_string(PrefsStore::SCHEMA_VERSION);
            *salvage = ReadRows(db);
            return Outcome::Damaged;
        }
        std::string tableSql;
        rc = QueryText(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tableSql);
        if (rc != SQLITE_OK || tableSql != PREFS_TABLE_SQL) {
            *problem = "has an unexpected table layout";
            *salvage = ReadRows(db);
            return Outcome::Damaged;
        }
        // Every row that can be read is read before anything is judged, so whatever happens next keeps it.
        *salvage = ReadRows(db);
        std::string check;
        rc = QueryText(db, "PRAGMA quick_check", &check);
        if (rc != SQLITE_OK && !IsDamage(rc)) {
            *problem = "cannot be checked: " + impl->LastError();
            return refused(rc);
        }
        // A row that breaks the table's check is that row's damage alone; it is quarantined below.
        const bool rowDamageOnly = rc == SQLITE_OK && (check == "ok" || OnlyRowConstraints(check));
        if (!salvage->Complete || !rowDamageOnly) {
            *problem = "fails its integrity check: " + (rc != SQLITE_OK ? impl->LastError() : Log::Token(check, 300));
            return Outcome::Damaged;
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            *problem = "is write-protected";
            return Outcome::ReadOnly;
        }
    }

    if (!memory) {
        std::string mode;
        rc = QueryText(db, "PRAGMA journal_mode = WAL", &mode);
        if (rc != SQLITE_OK || mode != "wal") {
            *problem = "cannot switch to WAL mode: " + (rc != SQLITE_OK ? impl->LastError() : mode);
            if (rc == SQLITE_OK) return Outcome::Failed;
            return refused(rc);
        }
    }
    // FULL syncs the log at every commit: a pref write is rare, and it then survives a power cut too.
    if (!Exec(db, "PRAGMA synchronous = FULL", problem)) return Outcome::Failed;
    // Another process may hold the write lock (another copy of the game, a tool): then nothing of this
    // run could be saved, and what the reads above saw may not be the committed state.
    if (!fresh && !memory) {
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            *problem = "is held by another process: " + impl->LastError();
            *salvage = RowScan{};
            salvage->Locked = true;
            return Outcome::ReadOnly;
        }
        std::string ignored;
        Exec(db, "ROLLBACK", &ignored);
    }

    if (fresh) {
        const std::string create = std::string("BEGIN IMMEDIATE; ") + PREFS_TABLE_SQL +
                                   "; PRAGMA application_id = " + std::to_string(PrefsStore::APPLICATION_ID) +
                                   "; PRAGMA user_version = " + std::to_string(PrefsStore::SCHEMA_VERSION) +
                                   "; COMMIT;";
        if (!Exec(db, create.c_str(), problem)) {
            Exec(db, "ROLLBACK", problem);
            *problem = "cannot create the store: " + *problem;
            return Outcome::Failed;
        }
    }
    if (!impl->Prepare(problem)) {
        *problem = "has an unexpected table layout: " + *problem;
        return Outcome::Damaged;
    }
    if (!salvage->DamagedKeys.empty() && !impl->QuarantineDamagedRows(problem)) {
        // Without room to keep the damaged rows aside they stay where they are, unused, and the store is
        // kept for reading only so that nothing is lost.
        return Outcome::ReadOnly;
    }
    impl->Quarantined = salvage->DamagedKeys;
    *out = std::move(impl);
    return Outcome::Ok;
}

// Damaged rows move, as they are, to a table of their own: the game then sees those keys as absent and
// uses their defaults, and someone who wants the bytes back still has them.
bool PrefsStore::Impl::QuarantineDamagedRows(std::string* problem) {
    const std::string sql = std::string(
                                "BEGIN IMMEDIATE; "
                                "CREATE TABLE IF NOT EXISTS prefs_quarantine (key TEXT, kind, int_value, text_value, "
                                "set_aside_at TEXT NOT NULL); "
                                "INSERT INTO prefs_quarantine SELECT key, kind, int_value, text_value, "
                                "datetime('now') FROM prefs WHERE NOT ") +
                            VALID_ROW + "; DELETE FROM prefs WHERE NOT " + VALID_ROW + "; COMMIT;";
    if (Exec(Db.get(), sql.c_str(), problem)) return true;
    std::string ignored;
    Exec(Db.get(), "ROLLBACK", &ignored);
    *problem = "cannot set its damaged rows aside: " + *problem;
    return false;
}

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

PrefsStore::~PrefsStore() {
    if (!_impl) return;
    // Statements must be finalized before the connection they belong to is closed.
    Impl& impl = *_impl;
    for (StmtPtr* stmt : {&impl.Get, &impl.Has, &impl.SetIntStmt, &impl.SetStringStmt, &impl.Delete,
                          &impl.DeleteAllStmt, &impl.KeysStmt}) {
        stmt->reset();
    }
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, std::string* error) {
    std::string ignored;
    std::string& err = error ? *error : ignored;
    err.clear();
    const std::string where = "prefs store " + Quoted(path);
    auto fail = [&](const std::string& why) {
        err = where + " " + why;
        device::Log(device::LOG_ERROR, err);
        return std::unique_ptr<PrefsStore>();
    };
    if (path.empty() || path == MEMORY_PATH) return fail("is not a file path");

    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) return fail("cannot create its folder " + Quoted(parent.string()) + ": " + ec.message());
    }

    std::unique_ptr<Impl> impl;
    std::string problem;
    RowScan salvage;
    Outcome outcome = Impl::TryOpen(path, &impl, &problem, &salvage);
    if (outcome == Outcome::Ok) {
        if (!impl->Quarantined.empty()) {
            std::string keys;
            for (const std::string& key : impl->Quarantined) keys += (keys.empty() ? "" : ", ") + Log::Token(key, 40);
            device::Log(device::LOG_WARNING,
                        where + ": " + std::to_string(impl->Quarantined.size()) +
                            " damaged values set aside in table prefs_quarantine, their defaults used: " + keys);
        }
        return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
    }
    if (outcome == Outcome::Failed) return fail(problem);
    // The connection must be closed before the file is read another way or moved.
    impl.reset();

    // The values are read into memory and the run goes on with them, saving nothing.
    auto readOnlyCopy = [&](const std::string& why) {
        auto copy = OpenInMemory();
        if (!copy) return fail(why);
        for (const Row& row : salvage.Good) copy->_impl->Insert(row);
        copy->_impl->ReadOnly = true;
        copy->_impl->Path = path;
        err = where + " " + why + "; using its " + std::to_string(salvage.Good.size()) +
              " values read-only, progress of this run will not be saved";
        device::Log(device::LOG_WARNING, err);
        return copy;
    };
    if (outcome == Outcome::ReadOnly) {
        // A store of ours that cannot be written is never moved or replaced.
        if (salvage.Locked || (salvage.Good.empty() && salvage.DamagedKeys.empty())) {
            std::string why;
            if (!ReadWithoutWriting(path, salvage.Locked, &salvage, &why)) problem += "; " + why;
        }
        return readOnlyCopy(problem);
    }

    const std::string damage = problem;
    std::string aside;
    if (!SetAside(path, &aside, &problem)) {
        // Left where it is, what could be read from it is still the player's progress.
        if (!salvage.Good.empty()) return readOnlyCopy(damage + "; " + problem);
        return fail(damage + "; " + problem);
    }
    RowScan none;
    if (Impl::TryOpen(path, &impl, &problem, &none) != Outcome::Ok) {
        return fail(damage + "; set aside as " + Quoted(aside) + " but a fresh store failed: " + problem);
    }
    size_t carried = 0;
    for (const Row& row : salvage.Good) carried += impl->Insert(row) ? 1 : 0;
    impl->SetAside = aside;

    err = where + " " + damage + "; set aside as " + Quoted(aside) + ", started a fresh store";
    if (!salvage.Good.empty())
        err += " (carried over " + std::to_string(carried) + " of " + std::to_string(salvage.Good.size()) +
               " readable values)";
    device::Log(device::LOG_WARNING, err);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<Impl> impl;
    std::string problem;
    RowScan none;
    if (Impl::TryOpen(MEMORY_PATH, &impl, &problem, &none) != Outcome::Ok) {
        device::Log(device::LOG_ERROR, "in-memory prefs store failed: " + problem);
        return nullptr;
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

std::string PrefsStore::DefaultPath() {
    std::string tail = "dunmarrow/prefs.sqlite3";
    // Where only one folder outlives the process (a browser page), the store lives there.
    if (const char* kept = PersistentFolder(); *kept) return (fs::path(kept) / tail).string();
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return (fs::path(xdg) / tail).string();
    }
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
        home = env;
    } else {
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
            home = found->pw_dir;
        }
    }
    if (home.empty()) return tail;
    return (fs::path(home) / ".local/share" / tail).string();
}

int PrefsStore::GetInt(const std::string& key, int fallback) {
    std::optional<StoredValue> value = GetRaw(key);
    if (!value || value->Kind != PrefKind::Int) return fallback;
    if (value->Int < std::numeric_limits<int>::min() || value->Int > std::numeric_limits<int>::max()) {
        device::Log(device::LOG_WARNING,
                    _impl->Where() + ": key '" + key + "' holds " + value->Text + ", outside int range");
        return fallback;
    }
    return static_cast<int>(value->Int);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) {
    std::optional<StoredValue> value = GetRaw(key);
    if (!value || value->Kind != PrefKind::String) return fallback;
    return std::move(value->Text);
}

std::optional<StoredValue> PrefsStore::GetRaw(const std::string& key) {
    StmtUse use(_impl->Get);
    if (!BindText(use.Get(), 1, key)) return std::nullopt;
    int rc = sqlite3_step(use.Get());
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            device::Log(device::LOG_ERROR,
                        _impl->Where() + ": reading key '" + key + "' failed: " + _impl->LastError());
        }
        return std::nullopt;
    }
    StoredValue value;
    if (sqlite3_column_int(use.Get(), 0) == KIND_INT) {
        value.Kind = PrefKind::Int;
        value.Int = sqlite3_column_int64(use.Get(), 1);
        value.Text = std::to_string(value.Int);
    } else {
        value.Kind = PrefKind::String;
        value.Text = ColumnText(use.Get(), 2);
    }
    return value;
}

bool PrefsStore::HasKey(const std::string& key) {
    StmtUse use(_impl->Has);
    return BindText(use.Get(), 1, key) && sqlite3_step(use.Get()) == SQLITE_ROW;
}

std::vector<std::string> PrefsStore::Keys() {
    std::vector<std::string> keys;
    StmtUse use(_impl->KeysStmt);
    while (sqlite3_step(use.Get()) == SQLITE_ROW) keys.push_back(ColumnText(use.Get(), 0));
    return keys;
}

bool PrefsStore::SetInt(const std::string& key, int value) {
    StmtUse use(_impl->SetIntStmt);
    if (!BindText(use.Get(), 1, key)) {
        device::Log(device::LOG_ERROR, _impl->Where() + ": key too long");
        return false;
    }
    sqlite3_bind_int64(use.Get(), 2, value);
    return _impl->Write(use, "writing key '" + key + "'");
}

bool PrefsStore::SetString(const std::string& key, const std::string& value) {
    StmtUse use(_impl->SetStringStmt);
    if (!BindText(use.Get(), 1, key) || !BindText(use.Get(), 2, value)) {
        device::Log(device::LOG_ERROR, _impl->Where() + ": key or value of '" + key + "' too long");
        return false;
    }
    return _impl->Write(use, "writing key '" + key + "'");
}

bool PrefsStore::DeleteKey(const std::string& key) {
    StmtUse use(_impl->Delete);
    if (!BindText(use.Get(), 1, key)) return false;
    return _impl->Write(use, "deleting key '" + key + "'");
}

bool PrefsStore::DeleteAll() {
    StmtUse use(_impl->DeleteAllStmt);
    return _impl->Write(use, "deleting every key");
}

bool PrefsStore::WriteTogether(const std::function<bool()>& writes) {
    sqlite3* db = _impl->Db.get();
    if (!sqlite3_get_autocommit(db)) {
        // Already inside one: the outer call commits, and gives everything up if this part failed.
        bool ok = writes();
        if (!ok) _impl->NestedFailed = true;
        return ok;
    }
    std::string problem;
    if (!Exec(db, "BEGIN IMMEDIATE", &problem)) {
        device::Log(device::LOG_ERROR, _impl->Where() + ": cannot start a transaction: " + problem);
        return false;
    }
    _impl->NestedFailed = false;
    bool ok = writes() && !_impl->NestedFailed;
    if (ok && Exec(db, "COMMIT", &problem)) {
        _impl->Committed();
        return true;
    }
    if (!problem.empty()) device::Log(device::LOG_ERROR, _impl->Where() + ": commit failed: " + problem);
    // A failed COMMIT may already have rolled back; a second ROLLBACK then only reports that.
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", &problem);
    return false;
}

void PrefsStore::Save() {
    if (_impl->InMemory) return;
    int rc = sqlite3_wal_checkpoint_v2(_impl->Db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is reading; the values are safe in the log regardless.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        device::Log(device::LOG_WARNING, _impl->Where() + ": checkpoint failed: " + _impl->LastError());
    }
}

bool PrefsStore::CopyTo(const std::string& path, std::string* error) const {
    sqlite3_stmt* raw = nullptr;
    // The path is bound, never spliced into the statement.
    if (sqlite3_prepare_v2(_impl->Db.get(), "VACUUM INTO ?1", -1, &raw, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(_impl->Db.get());
        return false;
    }
    sqlite3_bind_text(raw, 1, path.c_str(), int(path.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(raw);
    if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(_impl->Db.get());
    sqlite3_finalize(raw);
    return rc == SQLITE_DONE;
}

uint64_t PrefsStore::WriteCount() const { return uint64_t(sqlite3_total_changes64(_impl->Db.get())); }

void PrefsStore::SetCommitObserver(std::function<void()> observer) { _impl->CommitObserver = std::move(observer); }

const std::string& PrefsStore::Path() const { return _impl->Path; }

bool PrefsStore::ReadOnly() const { return _impl->ReadOnly; }

const std::string& PrefsStore::SetAsidePath() const { return _impl->SetAside; }

const std::vector<std::string>& PrefsStore::QuarantinedKeys() const { return _impl->Quarantined; }

}  // namespace engine
