/*
 * Forwards framework messages to the engine's log while EnabledLogs is true, reading the switch at
 * each call, and formats dictionaries as text regardless of it.
 */
#include "frame/SdkLogger.h"

#include "engine/core/Log.h"

namespace Quorlin::AppSDK::Core {

void SdkLogger::Info(const std::string& log) {
    if (!EnabledLogs) return;
    engine::Log::Info("[Quorlin] " + log);
}

void SdkLogger::Warning(const std::string& log) {
    if (!EnabledLogs) return;
    engine::Log::Warning("[Quorlin] [ERROR] " + log);
}

void SdkLogger::Exception(const std::string& log, const std::exception& e) {
    // The exception line goes straight to the engine's log, so Warning's own test would not
    // silence it.
    if (!EnabledLogs) return;
    Warning(log);
    engine::Log::Exception(e);
}

std::string SdkLogger::GetStringFromDict(const engine::Value::Object& dict) {
    std::string out = "{";
    for (const auto& [key, value] : dict) out += key + ":" + value.ToText() + ";";
    out += "}";
    return out;
}

}  // namespace Quorlin::AppSDK::Core
