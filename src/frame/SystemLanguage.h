#pragma once
// The platform's language enumeration, in its order, and the mapping from the device's preferred
// locale tags to it.
#include <optional>
#include <string>
#include <vector>

namespace Quorlin::Casual::SDK {

enum class SystemLanguage : int {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

// "English", "ChineseSimplified": the name as the platform spells it.
std::string LanguageName(SystemLanguage language);
// "english", "chinesesimplified": the name the table resources use.
std::string LanguageLowerName(SystemLanguage language);
// A language by its name in any letter case ("Ukrainian", "ukrainian"); nullopt for no language.
std::optional<SystemLanguage> LanguageFromName(const std::string& name);
// One locale tag ("uk_UA", "zh-Hant-TW", "pt"): its language, Unknown when it names none of the
// enumeration. Chinese is never plain Chinese: a Hant script or a TW/HK/MO region reads as traditional,
// anything else as simplified.
SystemLanguage LanguageFromLocale(const std::string& tag);
// The first tag, in preference order, that maps to a language; Unknown when none does.
SystemLanguage LanguageFromLocales(const std::vector<std::string>& tags);

}  // namespace Quorlin::Casual::SDK
