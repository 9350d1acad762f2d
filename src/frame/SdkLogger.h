#pragma once
// The framework's switchable logger. Lines carry the "[Quorlin] " prefix; warnings say "[ERROR]" in the
// text while being logged at warning level, which is what the log readers of the publisher expect.
#include <exception>
#include <string>

#include "engine/core/Value.h"

namespace Quorlin::AppSDK::Core {

class SdkLogger {
public:
    SdkLogger() = delete;

    // Start-up copies the settings' LogsIsEnabled here; true until then so early lines are never lost.
    static inline bool EnabledLogs = true;

    static void Info(const std::string& log);
    static void Warning(const std::string& log);
    // Warning(log), then the exception to the engine's exception log.
    static void Exception(const std::string& log, const std::exception& e);
    // "{key:value;key:value;}" in the dictionary's own order; "{}" when empty.
    static std::string GetStringFromDict(const engine::Value::Object& dict);
};

}  // namespace Quorlin::AppSDK::Core
