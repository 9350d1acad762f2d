#pragma once
// The engine log: information, warning, error and exception levels, to stderr, an optional file and
// any number of in-memory sinks (tests read what was logged).
//
// Messages often carry text from files and the command line, so every line is made safe on the way out:
// control bytes (a newline, an escape sequence, a NUL that would cut the line short) are written as
// \n, \t, \r or \xNN, and a line longer than MAX_LINE_BYTES is cut with its full length shown.
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    // Logs the exception's what() at exception level.
    static void Exception(const std::exception& e);
    static void ExceptionText(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    static constexpr size_t MAX_LINE_BYTES = 2000;
    // A piece of outside text fit to quote in a message: control bytes escaped as above, cut after
    // maxBytes (never inside a UTF-8 sequence) with "... (N bytes)" telling how long it really was.
    static std::string Token(const std::string& text, size_t maxBytes = 80);

    // Also append every line to this file (empty path closes it). Returns false if it cannot be opened.
    static bool SetFile(const std::string& path);
    // Lowest level written to stderr (tests keep stderr quiet).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every line while it lives: for tests and for checks that read their own log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _id;
};

}  // namespace engine
