#pragma once
// Where the device layer reports what went wrong (a refused address, a store set aside, a failed write).
//
// It reports through one replaceable sink; by default lines go to the engine log as "[device] text" at
// the matching level, so they reach the log file and are escaped and cut like every other line.
#include <functional>
#include <string>

namespace engine::device {

constexpr int LOG_INFO = 0;
constexpr int LOG_WARNING = 1;
constexpr int LOG_ERROR = 2;

using LogSink = std::function<void(int level, const std::string& message)>;

// Replaces the sink; an empty function restores the engine-log default. Main thread only.
void SetLogSink(LogSink sink);

// Sends one line to the current sink.
void Log(int level, const std::string& message);

}  // namespace engine::device
