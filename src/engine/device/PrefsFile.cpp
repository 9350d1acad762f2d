#include "engine/device/PrefsFile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/device/PrefsStore.h"

namespace engine::prefsfile {

namespace {

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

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

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// A result that says the file itself is bad, as opposed to the disk or another process being in the way.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return true;
        default: return false;
    }
}

// A result that says the file is there but this process may not change it (or not now).
bool IsWriteRefusal(int rc, bool fileExisted) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR: return fileExisted;
        default: return false;
    }
}

// quick_check reports a row that breaks the table's CHECK or NOT NULL by naming the constraint; anything
// else it reports is damage to the file's structure.
bool OnlyRowConstraints(const std::string& report) {
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        if (line.rfind("CHECK constraint failed", 0) != 0 && line.rfind("NULL value in", 0) != 0) return false;
        start = end + 1;
    }
    return true;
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
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(stmt, column)) : std::string();
}

RowScan ReadRows(sqlite3* db) {
    RowScan scan;
    sqlite3_stmt* raw = nullptr;
    const std::string sql = std::string("SELECT key, kind, int_value, text_value, ") + VALID_ROW + " FROM prefs";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        scan.Complete = false;
        return scan;
    }
    StmtPtr stmt(raw);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        Row row;
        row.Key = ColumnText(stmt.get(), 0);
        if (sqlite3_column_int(stmt.get(), 4) == 0) {
            scan.DamagedKeys.push_back(row.Key);
            continue;
        }
        row.Kind = sqlite3_column_int(stmt.get(), 1);
        row.Int = sqlite3_column_int64(stmt.get(), 2);
        row.Text = ColumnText(stmt.get(), 3);
        scan.Good.push_back(std::move(row));
    }
    scan.Complete = rc == SQLITE_DONE;
    return scan;
}

// Copies the file and its log to a private folder, for reading a store another process holds locked.
std::string PrivateCopy(const std::string& path) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "dunmarrow-prefs-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return "";
    const fs::path copy = fs::path(pattern) / "prefs.sqlite3";
    fs::copy_file(path, copy, ec);
    if (!ec && Exists(path + "-wal")) fs::copy_file(path + "-wal", copy.string() + "-wal", ec);
    if (ec) {
        fs::remove_all(pattern, ec);
        return "";
    }
    return copy.string();
}

// Reads every row of a store this process cannot write: straight from the file when SQLite can open it
// for reading, else from a private copy (a lock held by another process stops reads too).
bool ReadWithoutWriting(const std::string& path, bool locked, RowScan* scan, std::string* problem) {
    // A URI spells a path with %-escapes, so no character of the path can act as a parameter.
    auto uri = [](const std::string& file, const char* query) {
        std::string out = "file:";
        for (unsigned char c : file) {
            if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
                out += static_cast<char>(c);
            } else {
                char hex[4];
                std::snprintf(hex, sizeof(hex), "%%%02X", c);
                out += hex;
            }
        }
        return out + query;
    };
    auto readFrom = [&](const std::string& at, int flags) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(at.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) return false;
        sqlite3_busy_timeout(db.get(), 200);
        int64_t appId = 0;
        if (QueryInt(db.get(), "PRAGMA application_id", &appId) != SQLITE_OK) return false;
        if (appId != PrefsStore::APPLICATION_ID) return false;
        *scan = ReadRows(db.get());
        return scan->Complete || !scan->Good.empty();
    };
    // While another process holds the file, what a reader sees of it is not to be trusted (SQLite may
    // show an empty table): the bytes on disk hold the last committed state, so a copy of them is read.
    if (!locked && readFrom(uri(path, "?mode=ro"), SQLITE_OPEN_READONLY)) return true;
    const std::string copy = PrivateCopy(path);
    if (copy.empty()) {
        *problem = "cannot be read or copied";
        return false;
    }
    bool ok = readFrom(uri(copy, ""), SQLITE_OPEN_READWRITE);
    std::error_code ec;
    fs::remove_all(fs::path(copy).parent_path(), ec);
    if (!ok) *problem = "cannot be read";
    return ok;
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

}  // namespace engine::prefsfile
