#pragma once
// Where the device layer reports what went wrong (a refused address, a store set aside, a failed write).
//
// The device layer sits below the engine log, so it reports through one replaceable sink. Until the
// engine plugs its log in, lines go to stderr as "[device] LEVEL: text".
#include <functional>
#include <string>

namespace engine::device {

constexpr int LOG_INFO = 0;
constexpr int LOG_WARNING = 1;
constexpr int LOG_ERROR = 2;

using LogSink = std::function<void(int level, const std::string& message)>;

// Replaces the sink; an empty function restores the stderr default. Main thread only.
void SetLogSink(LogSink sink);

// Sends one line to the current sink.
void Log(int level, const std::string& message);

}  // namespace engine::device
