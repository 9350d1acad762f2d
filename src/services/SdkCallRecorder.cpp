/*
 * Keeps a shared list of live recorders, which each one joins on construction and leaves on
 * destruction, so Note can append a call to all of them.
 */
#include "services/SdkCallRecorder.h"

#include <algorithm>

namespace Quorlin::AppSDK::Services {

namespace {
// The live recorders; reports are made on the main thread only.
std::vector<SdkCallRecorder*>& Live() {
    static std::vector<SdkCallRecorder*> live;
    return live;
}
}  // namespace

SdkCallRecorder::SdkCallRecorder() { Live().push_back(this); }

// Without this, Note would write through a pointer to a destroyed recorder.
SdkCallRecorder::~SdkCallRecorder() { std::erase(Live(), this); }

std::vector<std::string> SdkCallRecorder::Names() const {
    std::vector<std::string> names;
    for (const SdkCall& c : _calls) names.push_back(c.Name);
    return names;
}

void SdkCallRecorder::Note(const std::string& name, engine::Value::Object args) {
    // Each recorder gets its own copy of the arguments.
    for (SdkCallRecorder* r : Live()) r->_calls.push_back({name, args});
}

bool SdkCallRecorder::Active() { return !Live().empty(); }

}  // namespace Quorlin::AppSDK::Services
