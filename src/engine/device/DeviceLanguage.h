#pragma once
// The languages the user prefers, most preferred first, as locale tags: "en_US", "zh_TW", "zh_Hant", "fr".
//
// Source: SDL's preferred-locale query; when it reports nothing, the environment in gettext's order
// (LANGUAGE's colon-separated list, then LC_ALL, then LC_MESSAGES, then LANG). Tags are normalised to
// language[_Script][_REGION] with an underscore separator, encoding and modifier dropped ("de_DE.UTF-8@euro"
// -> "de_DE"); "C" and "POSIX" mean no preference and are skipped; duplicates keep their first place.
// Mapping a tag to one of the game's language names is the game's business, not this class's.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DeviceLanguage {
public:
    DeviceLanguage() = delete;

    // The preferred locales, or the override when one is set. May be empty.
    static std::vector<std::string> PreferredLocales();

    // Pins the answer of PreferredLocales (tests, the --lang option); nullopt returns to the device.
    static void SetOverride(std::optional<std::vector<std::string>> locales);

    // One tag in normalised form; empty when it names no language (empty, "C", "POSIX").
    static std::string Normalize(const std::string& tag);

    // The environment rule on its own; lookup answers a variable's value or null when unset.
    static std::vector<std::string> FromEnvironment(const std::function<const char*(const char*)>& lookup);
};

}  // namespace engine
