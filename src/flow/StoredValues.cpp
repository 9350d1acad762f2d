/*
 * Reads raw preference entries and checks their kind before handing out a value. An absent key
 * gives the fallback silently, while an unusable one is logged first.
 */
#include "flow/StoredValues.h"

#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "frame/GamePrefs.h"

namespace Quorlin::Casual::SDK {

namespace {

// "340", "-2": exactly a whole number in int range, with nothing around it.
bool WholeNumber(const std::string& text, int* out) {
    // from_chars skips no leading spaces and takes no plus sign, and an overflowing number sets
    // ec. For "12a" it stops at the "a", so at differs from end and the text is refused.
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && at == end && !text.empty();
}

}  // namespace

int StoredValues::ReadInt(const std::string& key, int fallback) {
    auto raw = AppSDK::Core::GamePrefs::Store().GetRaw(key);
    if (!raw) return fallback;
    int value = 0;
    // A number kept as text (another build, a hand edit) is still the player's number.
    if (raw->Kind == engine::PrefKind::String && WholeNumber(raw->Text, &value)) return value;
    // The range test makes the cast below lossless: a stored 3000000000 gives the fallback, not a
    // wrapped number.
    if (raw->Kind != engine::PrefKind::Int || raw->Int < std::numeric_limits<int>::min() ||
        raw->Int > std::numeric_limits<int>::max()) {
        engine::Log::Error("Preferences: stored value of \"" + key + "\" is not an int (\"" +
                           engine::Log::Token(raw->Text) + "\"); using " + std::to_string(fallback) +
                           " for this run, the stored value is kept");
        return fallback;
    }
    return static_cast<int>(raw->Int);
}

std::string StoredValues::ReadString(const std::string& key, const std::string& fallback, bool* present) {
    // Cleared up front so that both fallback returns report false; a stored empty text still
    // reports true.
    if (present) *present = false;
    auto raw = AppSDK::Core::GamePrefs::Store().GetRaw(key);
    if (!raw) return fallback;
    if (raw->Kind != engine::PrefKind::String) {
        engine::Log::Error("Preferences: stored value of \"" + key + "\" is not a text (" +
                           engine::Log::Token(raw->Text) + "); using the default for this run");
        return fallback;
    }
    if (present) *present = true;
    return raw->Text;
}

}  // namespace Quorlin::Casual::SDK
