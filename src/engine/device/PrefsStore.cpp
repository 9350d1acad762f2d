#include "engine/device/PrefsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/device/DeviceLog.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* MEMORY_PATH = ":memory:";
constexpr int KIND_INT = 1;
constexpr int KIND_STRING = 2;
// Long enough to ride out another instance's checkpoint, short enough not to freeze a frame for long.
constexpr int BUSY_TIMEOUT_MS = 2000;
// SQLite's own default limit on a text value; anything longer is refused before it reaches a bind.
constexpr size_t MAX_BYTES = 1000000000;

// The exact text SQLite keeps in sqlite_master; a table created by any other statement is not ours.
constexpr const char* PREFS_TABLE_SQL =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (1, 2)), "
    "int_value INTEGER, "
    "text_value TEXT, "
    "CHECK ((kind = 1 AND typeof(int_value) = 'integer' AND text_value IS NULL) OR "
    "(kind = 2 AND typeof(text_value) = 'text' AND int_value IS NULL))"
    ") WITHOUT ROWID";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Resets a cached statement when the call that used it ends, however it ends.
class StmtUse {
public:
    explicit StmtUse(const StmtPtr& stmt) : _stmt(stmt.get()) {}
    ~StmtUse() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* Get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt;
};

struct Row {
    std::string Key;
    int Kind = KIND_INT;
    int64_t Int = 0;
    std::string Text;
};

enum class Outcome { Ok, Damaged, Failed };

// SQLite adopts and, on close, deletes a log file next to a database it is handed, so a file that is not
// SQLite at all is told apart by its header before SQLite touches it or its log.
bool LooksLikeSqlite(const std::string& path, std::string* problem) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return true;  // SQLite decides
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    if (!in) {
        *problem = "cannot be read";
        return false;
    }
    if (!in.read(header, sizeof(header))) {
        *problem = "is too short to be a database";
        return false;
    }
    if (std::memcmp(header, "SQLite format 3", sizeof(header)) != 0) {
        *problem = "is not an SQLite database";
        return false;
    }
    return true;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// A result that says the file itself is bad, as opposed to the disk or another process being in the way.
bool IsDamage(int rc, bool fileExisted) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            return fileExisted;
        default:
            return false;
    }
}

bool Exec(sqlite3* db, const char* sql, std::string* problem) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    *problem = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

// Runs a one-row query; rc is the SQLite result, text the first column of the first row.
int QueryText(sqlite3* db, const char* sql, std::string* text) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        *text = bytes ? std::string(bytes, sqlite3_column_bytes(stmt.get(), 0)) : std::string();
        return SQLITE_OK;
    }
    text->clear();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int64_t* value) {
    std::string text;
    int rc = QueryText(db, sql, &text);
    *value = rc == SQLITE_OK && !text.empty() ? std::strtoll(text.c_str(), nullptr, 10) : 0;
    return rc;
}

bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    if (text.size() > MAX_BYTES) return false;
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(stmt, column)) : std::string();
}

std::vector<Row> ReadRows(sqlite3* db) {
    std::vector<Row> rows;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &raw, nullptr) !=
        SQLITE_OK) {
        return rows;
    }
    StmtPtr stmt(raw);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        Row row;
        row.Key = ColumnText(stmt.get(), 0);
        row.Kind = sqlite3_column_int(stmt.get(), 1);
        row.Int = sqlite3_column_int64(stmt.get(), 2);
        row.Text = ColumnText(stmt.get(), 3);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Renames the damaged file (and its write-ahead log) out of the way without replacing anything.
bool SetAside(const std::string& path, std::string* asidePath, std::string* problem) {
    const std::string base = path + ".corrupt-" + TimeStamp();
    std::string candidate = base;
    for (int n = 1; Exists(candidate) || Exists(candidate + "-wal"); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, candidate, ec);
    if (ec) {
        *problem = "cannot rename it to " + Quoted(candidate) + ": " + ec.message();
        return false;
    }
    // A log left next to a fresh file would be replayed into it, so it goes with the file it belongs to.
    if (Exists(path + "-wal")) {
        fs::rename(path + "-wal", candidate + "-wal", ec);
        if (ec) {
            *problem = "cannot move its log " + Quoted(path + "-wal") + " aside: " + ec.message();
            return false;
        }
    }
    fs::remove(path + "-shm", ec);  // derived index only; a fresh one is built on open
    *asidePath = candidate;
    return true;
}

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

    std::string Where() const { return "prefs store " + Quoted(Path); }

    // Opens the file and checks that it is a store of ours, creating the schema in an empty file.
    // On Damaged, salvage holds whatever rows could still be read from a valid but unwritable store.
    static Outcome TryOpen(const std::string& path, std::unique_ptr<Impl>* out, std::string* problem,
                           std::vector<Row>* salvage);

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
               prepare("DELETE FROM prefs WHERE key = ?1", &Delete) &&
               prepare("DELETE FROM prefs", &DeleteAllStmt) &&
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
                                  std::vector<Row>* salvage) {
    const bool memory = path == MEMORY_PATH;
    const bool existed = !memory && Exists(path);
    if (existed && !LooksLikeSqlite(path, problem)) return Outcome::Damaged;
    auto impl = std::make_unique<Impl>();
    impl->Path = path;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    impl->Db.reset(raw);
    if (rc != SQLITE_OK) {
        *problem = std::string("cannot be opened: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return IsDamage(rc, existed) ? Outcome::Damaged : Outcome::Failed;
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
        return IsDamage(rc, existed) ? Outcome::Damaged : Outcome::Failed;
    }

    const bool fresh = pages == 0 || (appId == 0 && version == 0 && tables == 0);
    if (!fresh) {
        if (appId != PrefsStore::APPLICATION_ID) {
            *problem = "is not a preferences store (application id " + std::to_string(appId) + ")";
            return Outcome::Damaged;
        }
        if (version != PrefsStore::SCHEMA_VERSION) {
            *problem = "has schema version " + std::to_string(version) + ", expected " +
                       std::to_string(PrefsStore::SCHEMA_VERSION);
            return Outcome::Damaged;
        }
        std::string check;
        rc = QueryText(db, "PRAGMA quick_check", &check);
        if (rc != SQLITE_OK || check != "ok") {
            *problem = "fails its integrity check: " + (rc != SQLITE_OK ? impl->LastError() : check);
            return IsDamage(rc, existed) || rc == SQLITE_OK ? Outcome::Damaged : Outcome::Failed;
        }
        std::string tableSql;
        rc =
            QueryText(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tableSql);
        if (rc != SQLITE_OK || tableSql != PREFS_TABLE_SQL) {
            *problem = "has an unexpected table layout";
            return Outcome::Damaged;
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            *salvage = ReadRows(db);
            *problem = "is write-protected";
            return Outcome::Damaged;
        }
    }

    if (!memory) {
        std::string mode;
        rc = QueryText(db, "PRAGMA journal_mode = WAL", &mode);
        if (rc != SQLITE_OK || mode != "wal") {
            *problem = "cannot switch to WAL mode: " + (rc != SQLITE_OK ? impl->LastError() : mode);
            return IsDamage(rc, existed) ? Outcome::Damaged : Outcome::Failed;
        }
    }
    // FULL syncs the log at every commit: a pref write is rare, and it then survives a power cut too.
    if (!Exec(db, "PRAGMA synchronous = FULL", problem)) return Outcome::Failed;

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
    *out = std::move(impl);
    return Outcome::Ok;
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
    std::vector<Row> salvage;
    Outcome outcome = Impl::TryOpen(path, &impl, &problem, &salvage);
    if (outcome == Outcome::Ok) return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
    if (outcome == Outcome::Failed) return fail(problem);

    // The connection on the damaged file must be closed before the file is moved.
    impl.reset();
    const std::string damage = problem;
    std::string aside;
    if (!SetAside(path, &aside, &problem)) return fail(damage + "; " + problem);
    std::vector<Row> none;
    if (Impl::TryOpen(path, &impl, &problem, &none) != Outcome::Ok) {
        return fail(damage + "; set aside as " + Quoted(aside) + " but a fresh store failed: " + problem);
    }
    size_t carried = 0;
    for (const Row& row : salvage) carried += impl->Insert(row) ? 1 : 0;

    err = where + " " + damage + "; set aside as " + Quoted(aside) + ", started a fresh store";
    if (!salvage.empty())
        err += " (carried over " + std::to_string(carried) + " of " + std::to_string(salvage.size()) +
               " values)";
    device::Log(device::LOG_WARNING, err);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<Impl> impl;
    std::string problem;
    std::vector<Row> none;
    if (Impl::TryOpen(MEMORY_PATH, &impl, &problem, &none) != Outcome::Ok) {
        device::Log(device::LOG_ERROR, "in-memory prefs store failed: " + problem);
        return nullptr;
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

std::string PrefsStore::DefaultPath() {
    const std::string tail = "dunmarrow/prefs.sqlite3";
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
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir) {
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
    return _impl->RunWrite(use, "writing key '" + key + "'");
}

bool PrefsStore::SetString(const std::string& key, const std::string& value) {
    StmtUse use(_impl->SetStringStmt);
    if (!BindText(use.Get(), 1, key) || !BindText(use.Get(), 2, value)) {
        device::Log(device::LOG_ERROR, _impl->Where() + ": key or value of '" + key + "' too long");
        return false;
    }
    return _impl->RunWrite(use, "writing key '" + key + "'");
}

bool PrefsStore::DeleteKey(const std::string& key) {
    StmtUse use(_impl->Delete);
    if (!BindText(use.Get(), 1, key)) return false;
    return _impl->RunWrite(use, "deleting key '" + key + "'");
}

bool PrefsStore::DeleteAll() {
    StmtUse use(_impl->DeleteAllStmt);
    return _impl->RunWrite(use, "deleting every key");
}

bool PrefsStore::WriteTogether(const std::function<bool()>& writes) {
    sqlite3* db = _impl->Db.get();
    if (!sqlite3_get_autocommit(db)) return writes();  // already inside one: the outer call commits
    std::string problem;
    if (!Exec(db, "BEGIN IMMEDIATE", &problem)) {
        device::Log(device::LOG_ERROR, _impl->Where() + ": cannot start a transaction: " + problem);
        return false;
    }
    bool ok = writes();
    if (ok && Exec(db, "COMMIT", &problem)) return true;
    if (!problem.empty()) device::Log(device::LOG_ERROR, _impl->Where() + ": commit failed: " + problem);
    // A failed COMMIT may already have rolled back; a second ROLLBACK then only reports that.
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", &problem);
    return false;
}

void PrefsStore::Save() {
    if (_impl->Path == MEMORY_PATH) return;
    int rc =
        sqlite3_wal_checkpoint_v2(_impl->Db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is reading; the values are safe in the log regardless.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        device::Log(device::LOG_WARNING, _impl->Where() + ": checkpoint failed: " + _impl->LastError());
    }
}

const std::string& PrefsStore::Path() const {
    return _impl->Path;
}

}  // namespace engine
