#pragma once
// Records the operations reaching the SDK wrappers while it lives. Most wrappers have no SDK behind
// them in this build, so this record is the only place where what the game reported, in which order
// and with which payload, can be seen (tests, diagnostics). Wrappers call Note() for every operation.
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace Quorlin::AppSDK::Services {

struct SdkCall {
    std::string Name;            // "Wrapper.Operation", e.g. "MiravelWrapper.OnGameStarted"
    engine::Value::Object Args;  // the operation's arguments by parameter name; payload records as objects
};

class SdkCallRecorder {
public:
    SdkCallRecorder();
    ~SdkCallRecorder();
    SdkCallRecorder(const SdkCallRecorder&) = delete;
    SdkCallRecorder& operator=(const SdkCallRecorder&) = delete;

    const std::vector<SdkCall>& Calls() const { return _calls; }
    // The names of the recorded calls, in order.
    std::vector<std::string> Names() const;
    void Clear() { _calls.clear(); }

    // Appends the call to every live recorder.
    static void Note(const std::string& name, engine::Value::Object args = {});
    // Whether any recorder lives (wrappers skip building payloads otherwise).
    static bool Active();

private:
    std::vector<SdkCall> _calls;
};

}  // namespace Quorlin::AppSDK::Services
