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

}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    if (s.consoleEnabled && level >= s.consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    if (s.file) {
        *s.file << '[' << LevelName(level) << "] " << text << '\n';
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
    s.file.reset();
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    s.file = std::move(f);
    return true;
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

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

int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : _entries)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
