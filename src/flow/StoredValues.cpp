/*
 * Looks entries up in the shared preferences store and turns them into an int, a bounded count or
 * a text. ReadCount builds on ReadInt and adds the range check, while ReadString stands apart and
 * does not turn numbers into text. An absent key gives the fallback without a log line, since a
 * first run has nothing stored yet.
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
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, and the test on the end pointer rejects
    // leftovers. "12a" parses as 12 but stops before the "a", so it returns false with *out
    // already overwritten; use *out only after a true result.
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
    // The range is tested before the cast below, so an integer such as 3000000000 gives the
    // fallback instead of a wrapped int.
    if (raw->Kind != engine::PrefKind::Int || raw->Int < std::numeric_limits<int>::min() ||
        raw->Int > std::numeric_limits<int>::max()) {
        engine::Log::Error("Preferences: stored value of \"" + key + "\" is not an int (\"" +
                           engine::Log::Token(raw->Text) + "\"); using " + std::to_string(fallback) +
                           " for this run, the stored value is kept");
        return fallback;
    }
    return static_cast<int>(raw->Int);
}

int StoredValues::ReadCount(const std::string& key, int fallback, int least, int most) {
    // The fallback is returned without a range check, so a caller may pass one outside [least,
    // most], such as -1, to recognise an absent key.
    if (!AppSDK::Core::GamePrefs::Store().HasKey(key)) return fallback;
    // ReadInt already reports a value of the wrong kind; a sentinel outside every range tells it apart.
    constexpr int UNREADABLE = std::numeric_limits<int>::min();
    int value = ReadInt(key, UNREADABLE);
    if (value == UNREADABLE && least > UNREADABLE) return fallback;
    if (value < least || value > most) {
        engine::Log::Error("Preferences: stored value of \"" + key + "\" " + std::to_string(value) + " is outside " +
                           std::to_string(least) + ".." + std::to_string(most) + "; it is treated as damaged, using " +
                           std::to_string(fallback) + " for this run, the stored value is kept");
        return fallback;
    }
    return value;
}

std::string StoredValues::ReadString(const std::string& key, const std::string& fallback, bool* present) {
    // Cleared first so that both early returns below report false; an empty stored text still
    // counts as present.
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
