#pragma once
// Fills the "{0}" argument slot of an interface text ("REWARD: {0}", "LEVEL {0}", "+{0}"), and finds the
// player's-language wording of the texts the interface code writes itself.
#include <string>

namespace Quorlin::Casual::SDK {

class UiFormat {
public:
    UiFormat() = delete;
    // Every "{0}" is replaced; a format without one comes back unchanged.
    static std::string Apply(const std::string& format, const std::string& value);
    static std::string Apply(const std::string& format, int value) { return Apply(format, std::to_string(value)); }
    // The localization table's text of `key`; `english` when the key is empty, or the table has no
    // (or an empty) text for it.
    static std::string Localized(const std::string& key, const std::string& english);
};

}  // namespace Quorlin::Casual::SDK
