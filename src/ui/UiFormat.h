#pragma once
// Fills the "{0}" placeholder of an interface text ("REWARD: {0}", "LEVEL {0}", "+{0}").
#include <string>

namespace Quorlin::Casual::SDK {

class UiFormat {
public:
    UiFormat() = delete;
    // Every "{0}" is replaced; a format without one comes back unchanged.
    static std::string Apply(const std::string& format, const std::string& value);
    static std::string Apply(const std::string& format, int value) { return Apply(format, std::to_string(value)); }
};

}  // namespace Quorlin::Casual::SDK
