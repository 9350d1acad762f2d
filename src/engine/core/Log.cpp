/*
 * Turns each message into one escaped, length-limited line and hands it to stderr, an open file
 * and the registered sinks, in that order. The level functions all funnel into Write, which
 * escapes through Token and reads its settings from one shared state. The console switch and level
 * affect stderr alone, so the file and sinks still get quieter lines. LogCapture is a sink that
 * registers itself on construction and searches what it stored.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};

// Built on first call, so code that logs during static initialization finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

// Bytes from 0x80 up pass through, which keeps UTF-8 intact; a signed char would make them
// negative and escape them.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7f; }

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\t': out += "\\t"; return;
        case '\r': out += "\\r"; return;
        default: {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

}  // namespace

// maxBytes counts input bytes, so escapes and the suffix can make the result longer. With "aé" (61
// C3 A9) and maxBytes 2, text[2] is a continuation byte, so end drops to 1 and the result is "a...
// (3 bytes)".
std::string Log::Token(const std::string& text, size_t maxBytes) {
    size_t end = text.size();
    if (end > maxBytes) {
        end = maxBytes;
        // Back up over continuation bytes so a cut never leaves half a character.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    }
    std::string out;
    out.reserve(end + 16);
    for (size_t i = 0; i < end; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (NeedsEscape(c)) AppendEscaped(out, c);
        else out += static_cast<char>(c);
    }
    if (end < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::Write(LogLevel level, const std::string& raw) {
    LogState& s = State();
    const std::string text = Token(raw, MAX_LINE_BYTES);
    if (s.consoleEnabled && level >= s.consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    if (s.file) {
        *s.file << '[' << LevelName(level) << "] " << text << '\n';
        // Flushed per line so that a crash loses none already written.
        s.file->flush();
    }
    if (s.sinks.empty()) return;
    // A sink may add or remove sinks; iterate over a copy.
    auto sinks = s.sinks;
    LogEntry entry{level, text};
    for (auto& [id, sink] : sinks) sink(entry);
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Log::ExceptionText(const std::string& text) { Write(LogLevel::Exception, text); }

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    // The old file closes first, so a failed open leaves no file logging.
    s.file.reset();
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    s.file = std::move(f);
    return true;
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

bool Log::ConsoleEnabled() { return State().consoleEnabled; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture() {
    _id = Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_id); }

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

// Counts entries, not occurrences within one. Stored text is already escaped, so a fragment
// holding a raw newline matches nothing.
int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : _entries)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
