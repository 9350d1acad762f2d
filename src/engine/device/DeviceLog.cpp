#include "engine/device/DeviceLog.h"

#include <cstdio>
#include <utility>

namespace engine::device {
namespace {

const char* LevelName(int level) {
    switch (level) {
        case LOG_INFO:
            return "info";
        case LOG_WARNING:
            return "warning";
        default:
            return "error";
    }
}

// Function-local so that logging during static initialisation of another unit is still safe.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void SetLogSink(LogSink sink) {
    Sink() = std::move(sink);
}

void Log(int level, const std::string& message) {
    if (const LogSink& sink = Sink()) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[device] %s: %s\n", LevelName(level), message.c_str());
}

}  // namespace engine::device
