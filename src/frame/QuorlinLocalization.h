#pragma once
// The interface texts of the player's language: one table of key-to-text pairs, loaded once per process
// from the resource "localization_<language>" (content/localization/ by default, see TABLE_FOLDER), with
// the English table as the fallback. Labels without an entry keep their authored wording.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "frame/SystemLanguage.h"

namespace Quorlin::Casual::SDK {

class QuorlinLocalization {
public:
    QuorlinLocalization() = delete;

    // Receives the device language's name as the platform spells it ("English").
    using LoadedCallback = std::function<void(const std::string&)>;

    // Resource folder of the tables; a table's resource path is TABLE_FOLDER + GetPathToLocalization(...).
    static inline const std::string TABLE_FOLDER = "localization/";

    // True once a table has been parsed; the table is never reloaded while it is true.
    static inline bool Initialized = false;

    // Loads the table of the device language (English when it has none) unless one is loaded already;
    // then the callback is not called.
    static void Initialize(const LoadedCallback& callback);
    // The text of a key, or nullopt (no table, or no such key). Tries to load first when no table is.
    static std::optional<std::string> GetLocalizationText(const std::string& key);
    // "localization_" + the language's lower-case name.
    static std::string GetPathToLocalization(SystemLanguage language);
    // The language override when one is set, else the first preferred device locale that maps to a
    // language, else Unknown.
    static SystemLanguage GetCurrentSystemLang();
    // Empties the table and fills it from the resource at `path` (under TABLE_FOLDER), or from the
    // English table when that resource does not exist.
    static void LoadLocalization(const std::string& path, const LoadedCallback& callback);
    // Fills the table from a resource's text; silently nothing when the text is not a JSON object.
    static void ParseContent(const LoadedCallback& callback, const std::optional<std::string>& resource);

    // Pins the language (the --lang option): a language name in any case ("german") or a locale tag
    // ("de_AT"). False, and nothing changed, when it names no language. nullopt returns to the device.
    static bool SetLanguageOverride(const std::optional<std::string>& nameOrLocale);

    // Raised after every table load with the language name; scene components re-apply their texts.
    static engine::Event<const std::string&>& OnLocalizationLoaded();

    // Forgets the table and the override (tests; a real process loads once).
    static void Reset();

private:
    static inline std::map<std::string, std::string> _localizationDict;
    static inline std::optional<SystemLanguage> _languageOverride;
};

}  // namespace Quorlin::Casual::SDK
