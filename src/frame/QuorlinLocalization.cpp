/*
 * Loads one language table from a JSON resource into a static map and answers text lookups from
 * it. The language comes from the override or the device, its name forms the resource path, and
 * ParseContent fills the map, marks the class as initialized and then notifies the callback and
 * the event. A lookup made before any load starts one itself. All state is static and shared by
 * the whole process.
 */
#include "frame/QuorlinLocalization.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceLanguage.h"
#include "frame/SdkLogger.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Core::SdkLogger;

namespace {

// The text of a table resource, without the resources' own "missing" warning: a missing language table
// is an expected case with its own log line.
std::optional<std::string> LoadTable(const std::string& path) {
    std::string ignored;
    // For English the full resource path is "localization/localization_english".
    return engine::Resources::Loader().LoadText(QuorlinLocalization::TABLE_FOLDER + path, &ignored);
}

}  // namespace

void QuorlinLocalization::Initialize(const LoadedCallback& callback) {
    if (Initialized) return;
    LoadLocalization(GetPathToLocalization(GetCurrentSystemLang()), callback);
}

// Unlike Initialize, this does not look at Initialized, so a direct call replaces a table that is
// already loaded. The map must be emptied first because ParseContent never overwrites a key that
// is present. When neither table exists, neither the callback nor the event is raised.
void QuorlinLocalization::LoadLocalization(const std::string& path, const LoadedCallback& callback) {
    _localizationDict = {};
    if (auto text = LoadTable(path)) {
        ParseContent(callback, text);
        return;
    }
    SdkLogger::Info("Localization for path " + path + " dont exist. Trying read English");
    if (auto english = LoadTable(GetPathToLocalization(SystemLanguage::English))) {
        ParseContent(callback, english);
        return;
    }
    SdkLogger::Warning("Critical error: Localizations dont exist");
}

void QuorlinLocalization::ParseContent(const LoadedCallback& callback, const std::optional<std::string>& resource) {
    if (!resource) return;
    engine::Value root;
    std::string error;
    if (!engine::JsonReader::Parse(*resource, root, &error) || !root.IsObject()) return;
    // Values that are not strings, such as numbers, are kept as their text form.
    for (const auto& [key, value] : root.AsObject())
        _localizationDict.emplace(key, value.IsString() ? value.AsString() : value.ToText());
    // Set before the notifications so that a listener asking for texts reads the new table instead
    // of starting another load.
    Initialized = true;
    // This names the requested language, not the table used: a German device served by the English
    // fallback still reports German.
    const std::string language = LanguageName(GetCurrentSystemLang());
    if (callback) callback(language);
    OnLocalizationLoaded().Invoke(language);
}

// After a failed load Initialized stays false, so the next lookup tries to load again.
std::optional<std::string> QuorlinLocalization::GetLocalizationText(const std::string& key) {
    if (!Initialized) {
        engine::Log::Warning("Try get text but localization not init. Start initialize");
        Initialize([](const std::string& language) {
            engine::Log::Info("Quorlin localization loaded. Device lang -> " + language);
        });
    }
    if (_localizationDict.empty()) return std::nullopt;
    auto it = _localizationDict.find(key);
    if (it == _localizationDict.end()) return std::nullopt;
    return it->second;
}

std::string QuorlinLocalization::GetPathToLocalization(SystemLanguage language) {
    return "localization_" + LanguageLowerName(language);
}

SystemLanguage QuorlinLocalization::GetCurrentSystemLang() {
    if (_languageOverride) return *_languageOverride;
    return LanguageFromLocales(engine::DeviceLanguage::PreferredLocales());
}

// The text is tried as a language name first and as a locale tag second. Only the choice of
// language changes here; a table already loaded stays, so the override has to be set before the
// first load to affect the texts.
bool QuorlinLocalization::SetLanguageOverride(const std::optional<std::string>& nameOrLocale) {
    if (!nameOrLocale) {
        _languageOverride.reset();
        return true;
    }
    if (auto byName = LanguageFromName(*nameOrLocale)) {
        _languageOverride = byName;
        return true;
    }
    SystemLanguage byLocale = LanguageFromLocale(*nameOrLocale);
    if (byLocale == SystemLanguage::Unknown) return false;
    _languageOverride = byLocale;
    return true;
}

engine::Event<const std::string&>& QuorlinLocalization::OnLocalizationLoaded() {
    static engine::Event<const std::string&> loaded;
    return loaded;
}

// Listeners of the load event stay subscribed.
void QuorlinLocalization::Reset() {
    _localizationDict = {};
    Initialized = false;
    _languageOverride.reset();
}

}  // namespace Quorlin::Casual::SDK
