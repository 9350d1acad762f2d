#pragma once
// Typed reads of the preferences store that survive damaged values: a text that holds exactly a whole
// number in int range reads as that number; any other value of the wrong kind (a word under an int key,
// an int under a text key) is logged with its key and the fallback is used for this run. Nothing is
// written back, so the stored value stays as it is until the game next changes that key on purpose.
#include <string>

namespace Quorlin::Casual::SDK {

class StoredValues {
public:
    StoredValues() = delete;

    static int ReadInt(const std::string& key, int fallback);
    // Absent keys give the fallback; the second form also tells whether the key held a usable text.
    static std::string ReadString(const std::string& key, const std::string& fallback, bool* present = nullptr);
};

}  // namespace Quorlin::Casual::SDK
