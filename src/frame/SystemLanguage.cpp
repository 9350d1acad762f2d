/*
 * Converts between the language enumeration, its names and device locale tags. Names come from an
 * array indexed by the enumeration value, and the reverse lookup scans that array without regard
 * to case. Locale tags are split into subtags; the first is looked up in a code table, except for
 * Chinese, where the script or region decides. A list of tags is tried in order until one gives a
 * known language.
 */
#include "frame/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace Quorlin::Casual::SDK {

namespace {

// Indexed by enumeration value, so the order must match the enumeration. Unknown is 42, which
// makes 43 entries; a shorter list would still compile and end in null pointers.
constexpr std::array<const char*, static_cast<size_t>(SystemLanguage::Unknown) + 1> NAMES = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF,
// which a byte above 127 can become.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// ISO 639 codes (and the old or regional codes devices still report) of each language.
const std::map<std::string, SystemLanguage>& Codes() {
    using L = SystemLanguage;
    // Several codes may share a language, as "he" and "iw" do. "zh" has no entry because
    // LanguageFromLocale settles it before looking here.
    static const std::map<std::string, SystemLanguage> codes = {
        {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
        {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"cs", L::Czech},         {"da", L::Danish},
        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},      {"fo", L::Faroese},
        {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},        {"el", L::Greek},
        {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
        {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},       {"ja", L::Japanese},
        {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},    {"no", L::Norwegian},
        {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
        {"ro", L::Romanian},      {"ru", L::Russian},       {"sh", L::SerboCroatian}, {"sr", L::SerboCroatian},
        {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},        {"sl", L::Slovenian},
        {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
        {"uk", L::Ukrainian},     {"vi", L::Vietnamese}};
    return codes;
}

}  // namespace

std::string LanguageName(SystemLanguage language) {
    auto i = static_cast<size_t>(language);
    // A value outside the enumeration gives "Unknown"; a negative one becomes a huge index and
    // fails the same test.
    return i < NAMES.size() ? NAMES[i] : "Unknown";
}

std::string LanguageLowerName(SystemLanguage language) { return Lower(LanguageName(language)); }

std::optional<SystemLanguage> LanguageFromName(const std::string& name) {
    std::string lower = Lower(name);
    // The scan includes the last entry, so the name "unknown" yields Unknown and not nullopt.
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (Lower(NAMES[i]) == lower) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// "zh-Hant-TW" splits into "zh", "Hant" and "TW", while "uk_UA.UTF-8" stops at the dot and leaves
// "uk" and "UA".
SystemLanguage LanguageFromLocale(const std::string& tag) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : tag) {
        if (c == '_' || c == '-') {
            parts.push_back(part);
            part.clear();
        } else if (c == '.' || c == '@') {
            break;  // encoding or modifier: not part of the language
        } else {
            part += c;
        }
    }
    // Pushed even when empty, so parts[0] exists for an empty tag, which then matches no code and
    // gives Unknown.
    parts.push_back(part);
    std::string language = Lower(parts[0]);
    if (language == "zh") {
        // The first deciding subtag wins: "zh-Hans-HK" is simplified because "hans" is met before
        // "hk".
        for (size_t i = 1; i < parts.size(); ++i) {
            std::string p = Lower(parts[i]);
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
            if (p == "hans") return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::ChineseSimplified;
    }
    auto it = Codes().find(language);
    return it == Codes().end() ? SystemLanguage::Unknown : it->second;
}

SystemLanguage LanguageFromLocales(const std::vector<std::string>& tags) {
    for (const auto& tag : tags)
        if (SystemLanguage l = LanguageFromLocale(tag); l != SystemLanguage::Unknown) return l;
    return SystemLanguage::Unknown;
}

}  // namespace Quorlin::Casual::SDK
