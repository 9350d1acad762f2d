#include "flow/StoredValues.h"

#include <limits>

#include "engine/core/Log.h"
#include "frame/GamePrefs.h"

namespace Quorlin::Casual::SDK {

int StoredValues::ReadInt(const std::string& key, int fallback) {
    auto raw = AppSDK::Core::GamePrefs::Store().GetRaw(key);
    if (!raw) return fallback;
    if (raw->Kind != engine::PrefKind::Int || raw->Int < std::numeric_limits<int>::min() ||
        raw->Int > std::numeric_limits<int>::max()) {
        engine::Log::Error("Preferences: stored value of \"" + key + "\" is not an int (\"" + raw->Text +
                           "\"); using " + std::to_string(fallback) + " for this run");
        return fallback;
    }
    return static_cast<int>(raw->Int);
}

std::string StoredValues::ReadString(const std::string& key, const std::string& fallback, bool* present) {
    if (present) *present = false;
    auto raw = AppSDK::Core::GamePrefs::Store().GetRaw(key);
    if (!raw) return fallback;
    if (raw->Kind != engine::PrefKind::String) {
        engine::Log::Error("Preferences: stored value of \"" + key + "\" is not a text (" + raw->Text +
                           "); using the default for this run");
        return fallback;
    }
    if (present) *present = true;
    return raw->Text;
}

}  // namespace Quorlin::Casual::SDK
