#pragma once
// Internal to the preferences store (brings in sqlite3.h): the schema, the statement and connection
// holders, and the file-level steps of opening a store: telling damage from a refused write, reading the
// rows of a damaged or locked file, and setting a damaged file aside.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::prefsfile {

namespace fs = std::filesystem;

inline constexpr const char* MEMORY_PATH = ":memory:";
inline constexpr int KIND_INT = 1;
inline constexpr int KIND_STRING = 2;
// Long enough to ride out another instance's checkpoint, short enough not to freeze a frame for long.
inline constexpr int BUSY_TIMEOUT_MS = 2000;
// SQLite's own default limit on a text value; anything longer is refused before it reaches a bind.
inline constexpr size_t MAX_BYTES = 1000000000;

// The exact text SQLite keeps in sqlite_master; a table created by any other statement is not ours.
inline constexpr const char* PREFS_TABLE_SQL =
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

// What a row of a damaged file holds, as SQLite hands it back: a value of the wrong storage class (text
// in the int column, a kind out of range) is a damaged row, kept aside rather than trusted.
struct RowScan {
    std::vector<Row> Good;
    std::vector<std::string> DamagedKeys;
    bool Complete = true;  // false when SQLite stopped reading part way (the file itself is damaged)
    bool Locked = false;   // another process holds the file: these rows are not to be trusted
};

// A row's own check, the same one the table's CHECK makes; rows that fail it are the quarantined ones.
inline constexpr const char* VALID_ROW =
    "((kind = 1 AND typeof(int_value) = 'integer' AND text_value IS NULL) OR "
    "(kind = 2 AND typeof(text_value) = 'text' AND int_value IS NULL))";

// False with the reason when an existing file is plainly not an SQLite database.
bool LooksLikeSqlite(const std::string& path, std::string* problem);
std::string Quoted(const std::string& path);
bool Exists(const fs::path& path);
// A result that says the file itself is bad / that the file is there but may not be changed (now).
bool IsDamage(int rc);
bool IsWriteRefusal(int rc, bool fileExisted);
// True when every line of a quick_check report names a row's CHECK or NOT NULL, not the file's structure.
bool OnlyRowConstraints(const std::string& report);
bool Exec(sqlite3* db, const char* sql, std::string* problem);
int QueryText(sqlite3* db, const char* sql, std::string* text);
int QueryInt(sqlite3* db, const char* sql, int64_t* value);
bool BindText(sqlite3_stmt* stmt, int index, const std::string& text);
std::string ColumnText(sqlite3_stmt* stmt, int column);
// Every row of the prefs table, well-formed ones kept and damaged ones named.
RowScan ReadRows(sqlite3* db);
// The rows of a store this process cannot write, from the file or (always when another process holds
// its lock) a private copy of it.
bool ReadWithoutWriting(const std::string& path, bool locked, RowScan* scan, std::string* problem);
// Renames a damaged file and its log to "<path>.corrupt-<date>-<time>", never over an existing file.
bool SetAside(const std::string& path, std::string* asidePath, std::string* problem);

}  // namespace engine::prefsfile
