#pragma once
// The key-value preferences store: ints and strings kept in one SQLite 3 file in WAL mode.
//
// Durability: every Set and Delete is its own committed transaction (synchronous=FULL), so a value is on
// disk once the call returns and survives the process being killed straight after. Save() only
// checkpoints the write-ahead log into the main file; nothing is lost without it.
//
// Types: a key holds either an int or a string. GetInt on a key that holds a string returns the fallback
// (and GetString on an int key likewise) rather than converting, so a value of the wrong type never
// masquerades as a real one; game code that must tell "absent" from "wrong type" reads GetRaw().
// Setting a key with the other type replaces the value and its type.
//
// Damaged rows: a row that breaks the table's own check (text in the int column, an unknown kind) is moved,
// as it is, to the table prefs_quarantine and logged; its key then reads as absent, so the caller's
// default is used, and every other value stays. QuarantinedKeys() names them.
//
// Damaged files: a file that is not a store of ours (not SQLite, another schema) or that SQLite itself
// cannot read through (a failed structural check) is renamed to "<path>.corrupt-YYYYMMDD-HHMMSS" (never
// over an existing file) and a fresh store is created in its place, with every row that could still be
// read carried over; Open() reports that through its error text while still returning the fresh store.
//
// Read-only stores: a valid store this process cannot write (write-protected, in a read-only folder, held
// locked by another process) is never moved. Its values are read into memory (from a private copy when a
// lock stops even reads), ReadOnly() is true, writes change only that copy, and Open()'s error says that
// progress will not be saved.
//
// Fault point: with DUNMARROW_KILL_AFTER_COMMIT=N in the environment the process kills itself (SIGKILL)
// straight after its Nth committed change to a file store; DUNMARROW_COMMIT_TRACE=FILE appends
// "<commit> <frame>" per commit. tools/commit_kill_campaign.py drives both.
//
// Not thread-safe: use it from the main thread. Keys and values are bound as statement parameters, so any
// bytes (quotes, unicode, NUL) are fine in both.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The two kinds of stored value.
enum class PrefKind { Int, String };

// A stored value as it is, for callers that must tell a wrong-typed value from an absent one.
struct StoredValue {
    PrefKind Kind = PrefKind::Int;
    std::string Text;  // the string, or the int in decimal
    int64_t Int = 0;   // the int when Kind is Int, else 0
};

class PrefsStore {
public:
    // Schema version kept in PRAGMA user_version; a file with another version is set aside.
    static constexpr int SCHEMA_VERSION = 1;
    // Marks the file as ours in PRAGMA application_id ("DMPF").
    static constexpr int32_t APPLICATION_ID = 0x444D5046;

    // Opens or creates the store at path, creating parent folders. Returns null only when no store can
    // be had at that path (folder not creatable, damaged file that cannot be moved aside); error then
    // says why. A non-null result with a non-empty error means a damaged file was set aside or the store
    // is read-only.
    static std::unique_ptr<PrefsStore> Open(const std::string& path, std::string* error);
    // A store that lives in memory only, for tests and as the last resort when no file can be opened.
    static std::unique_ptr<PrefsStore> OpenInMemory();
    // $XDG_DATA_HOME/dunmarrow/prefs.sqlite3, else ~/.local/share/dunmarrow/prefs.sqlite3; in the browser
    // the page's persistent folder (see MainLoop.h).
    static std::string DefaultPath();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The int under key; fallback when absent, when it holds a string, or when it is outside int range.
    int GetInt(const std::string& key, int fallback = 0);
    // The string under key; fallback when absent or when it holds an int.
    std::string GetString(const std::string& key, const std::string& fallback = "");
    // The value and its type, or nullopt when absent.
    std::optional<StoredValue> GetRaw(const std::string& key);
    bool HasKey(const std::string& key);
    // Every key, in byte order.
    std::vector<std::string> Keys();

    // Each write is committed before it returns; false (and an error logged) when the write failed.
    bool SetInt(const std::string& key, int value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    // Runs `writes` (Set/Delete calls on this store) as one committed transaction: after a crash or kill
    // either every one of them is stored or none is. `writes` returns false to give them all up; a
    // failed write or commit does the same. Inside another call of this it joins the outer transaction.
    bool WriteTogether(const std::function<bool()>& writes);
    // Called after every committed change (a lone Set/Delete, or a whole WriteTogether), so a test can
    // look at each state a kill straight after a commit would leave. Empty to stop.
    void SetCommitObserver(std::function<void()> observer);
    // Folds the write-ahead log into the main file. Not needed for durability.
    void Save();
    // Writes a consistent copy of every committed value to a new file at `path` (a session recording's
    // store as it was at start). False, with the reason, when it cannot.
    bool CopyTo(const std::string& path, std::string* error) const;

    // Rows written since the store opened, committed or not; a change between two looks means a write.
    uint64_t WriteCount() const;
    // The file this store lives in (or was read from, when read-only); ":memory:" for the in-memory form.
    const std::string& Path() const;
    // True when the values came from a file that cannot be written: nothing of this run is saved.
    bool ReadOnly() const;
    // Where an unreadable file found at Path() was moved before this fresh store was made; empty when none.
    const std::string& SetAsidePath() const;
    // Keys whose damaged rows were set aside when the store was opened.
    const std::vector<std::string>& QuarantinedKeys() const;

private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
