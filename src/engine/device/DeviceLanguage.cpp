/*
 * Builds an ordered, duplicate-free list of locale tags. PreferredLocales answers from the
 * override if one is set, then from SDL, and turns to FromEnvironment only when SDL yields no
 * usable tag. Both sources feed raw tags through AddUnique, which normalises before comparing, so
 * different spellings of one locale collapse into the earliest.
 */
#include "engine/device/DeviceLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// An engaged but empty list is still an override and makes PreferredLocales return no languages;
// only nullopt means unset.
std::optional<std::vector<std::string>>& Override() {
    static std::optional<std::vector<std::string>> value;
    return value;
}

void AddUnique(std::vector<std::string>* tags, const std::string& raw) {
    std::string tag = DeviceLanguage::Normalize(raw);
    if (tag.empty()) return;
    if (std::find(tags->begin(), tags->end(), tag) == tags->end()) tags->push_back(std::move(tag));
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // With <=, a trailing separator yields a final empty part, and empty text yields one empty
    // part, so Normalize can take parts[0] unchecked.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool AllOf(const std::string& text, int (*test)(int)) {
    // The character passes as unsigned char because the ctype functions are undefined for negative
    // values other than EOF.
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

}  // namespace

std::string DeviceLanguage::Normalize(const std::string& tag) {
    // Without a dot or @ the search gives npos, and substr then keeps the whole tag.
    std::string core = tag.substr(0, tag.find_first_of(".@"));
    std::replace(core.begin(), core.end(), '-', '_');
    if (core.empty() || core == "C" || core == "POSIX") return {};
    std::vector<std::string> parts = Split(core, '_');
    std::string& language = parts[0];
    if (language.size() < 2 || language.size() > 8 || !AllOf(language, std::isalpha)) return {};
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string result = language;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (part.empty()) continue;
        // Four letters mark a script and anything else is upper-cased as a region, so "zh-hant-tw"
        // becomes "zh_Hant_TW".
        if (part.size() == 4 && AllOf(part, std::isalpha)) {  // script: Hant, Latn
            for (size_t c = 0; c < part.size(); ++c) {
                part[c] = static_cast<char>(c == 0 ? std::toupper(static_cast<unsigned char>(part[c]))
                                                   : std::tolower(static_cast<unsigned char>(part[c])));
            }
        } else {  // region: TW, US, 419
            std::transform(part.begin(), part.end(), part.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        }
        result += "_" + part;
    }
    return result;
}

std::vector<std::string> DeviceLanguage::FromEnvironment(const std::function<const char*(const char*)>& lookup) {
    std::vector<std::string> tags;
    auto value = [&](const char* name) -> std::string {
        const char* text = lookup(name);
        return text ? text : "";
    };
    // gettext ignores LANGUAGE when the locale itself is C, since then no translation is wanted at all.
    const char* order[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* name : order) {
        locale = value(name);
        // A variable set to empty counts as unset, so the next name is tried.
        if (!locale.empty()) break;
    }
    const bool plainC = locale == "C" || locale == "POSIX";
    if (!plainC) {
        for (const std::string& entry : Split(value("LANGUAGE"), ':')) AddUnique(&tags, entry);
    }
    // The locale goes in after the LANGUAGE list: LANGUAGE=de:fr with LANG=en_US.UTF-8 gives de,
    // fr, en_US.
    AddUnique(&tags, locale);
    return tags;
}

std::vector<std::string> DeviceLanguage::PreferredLocales() {
    if (Override()) return *Override();
    std::vector<std::string> tags;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null, and the whole array is released
        // by the single SDL_free below.
        for (const SDL_Locale* l = locales; l->language; ++l) {
            AddUnique(&tags, l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
        }
        SDL_free(locales);
    }
    if (!tags.empty()) return tags;
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

void DeviceLanguage::SetOverride(std::optional<std::vector<std::string>> locales) { Override() = std::move(locales); }

}  // namespace engine
