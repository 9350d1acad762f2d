#include "engine/device/DeviceLog.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine::device {
namespace {

engine::LogLevel LevelOf(int level) {
    switch (level) {
        case LOG_INFO: return engine::LogLevel::Info;
        case LOG_WARNING: return engine::LogLevel::Warning;
        default: return engine::LogLevel::Error;
    }
}

// Function-local so that logging during static initialisation of another unit is still safe.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void Log(int level, const std::string& message) {
    if (const LogSink& sink = Sink()) {
        sink(level, message);
        return;
    }
    // The engine log escapes and cuts what it writes, and reaches the log file and the tests' captures.
    engine::Log::Write(LevelOf(level), "[device] " + message);
}

}  // namespace engine::device
