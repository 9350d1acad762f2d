#pragma once
// Typed reads of the preferences store that survive damaged values: a text that holds exactly a whole
// number in int range reads as that number; any other value of the wrong kind (a word under an int key,
// an int under a text key) is logged with its key and the fallback is used for this run. Nothing is
// written back, so the stored value stays as it is until the game next changes that key on purpose.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Quorlin::Casual::SDK {

// The largest count the game keeps (coins, keys, level, day, score, games played). Arithmetic on counts
// stops here rather than wrapping, and a stored count above it (or below its least) is read as damaged.
// It sits well under INT_MAX so that "one more" of a count at its top can never overflow either.
inline constexpr int MAX_STORED_COUNT = 1'000'000'000;

// a + b for counts: kept within [0, MAX_STORED_COUNT] without overflowing on the way.
inline int SaturatingAdd(int a, int b) {
    int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    return static_cast<int>(std::clamp<int64_t>(sum, 0, MAX_STORED_COUNT));
}

// a * b for counts, likewise.
inline int SaturatingMultiply(int a, int b) {
    int64_t product = static_cast<int64_t>(a) * static_cast<int64_t>(b);
    return static_cast<int>(std::clamp<int64_t>(product, 0, MAX_STORED_COUNT));
}

class StoredValues {
public:
    StoredValues() = delete;

    static int ReadInt(const std::string& key, int fallback);
    // A count: a stored number outside [least, most] is damaged as surely as a word would be, so it is
    // logged and the fallback is used (the stored value is kept as it is).
    static int ReadCount(const std::string& key, int fallback, int least = 0, int most = MAX_STORED_COUNT);
    // Absent keys give the fallback; the second form also tells whether the key held a usable text.
    static std::string ReadString(const std::string& key, const std::string& fallback, bool* present = nullptr);
};

}  // namespace Quorlin::Casual::SDK
