/*
 * Runs three passes over the content folders: the settings with their cohorts, the preset files
 * and the localization tables. The passes share one error list that they only append to, and a
 * failed item is recorded and skipped, so a single run reports problems from all three. Files are
 * read through the same loaders that give the presets and settings their types, and the passes add
 * what a loader alone would accept: number ranges, level names that exist, and complete text
 * tables. The result comes from whether the list grew.
 */
#include "frame/ConfigurationCheck.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "frame/LocalizationKeys.h"
#include "frame/QuorlinLocalization.h"
#include "frame/SettingsAssets.h"

namespace Quorlin::AppSDK {

namespace fs = std::filesystem;
using Casual::SDK::LocalizationKeys;
using Casual::SDK::QuorlinLocalization;

namespace {

// Splits a loader's message so that each problem becomes its own entry. Blank lines are dropped
// and the last line needs no newline: "a\n\nb" adds "a" and "b", and an empty text adds nothing.
void AddLines(std::vector<std::string>& errors, const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) errors.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The files of a resource folder with one extension, sorted so reports are stable.
std::vector<fs::path> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<fs::path> out;
    // The error code keeps the filesystem calls that take it from throwing. A folder that is
    // missing or can't be opened gives an empty list, so a caller that requires a file has to
    // notice its absence itself, as the localization pass does for English. Subfolders are not
    // searched.
    std::error_code ec;
    fs::path dir = fs::path(engine::Resources::Root()) / folder;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) out.push_back(entry.path());
    // Directory iteration has no guaranteed order, so without the sort the same content could
    // report its errors in a different order on another machine.
    std::sort(out.begin(), out.end());
    return out;
}

void CheckSettings(std::vector<std::string>& errors) {
    const std::string file = engine::Resources::Root() + "/" + SETTINGS_RESOURCE + ".json";
    std::string error;
    auto settings = LoadQuorlinSettings(SETTINGS_RESOURCE, &error);
    // Without settings there are no cohorts to look at, so the load errors are all this pass can
    // report.
    if (!settings) {
        AddLines(errors, error);
        return;
    }
    // The cohort rules go into a list of their own first, because their messages need the file and
    // the JSON path put in front before they join the shared errors.
    std::vector<std::string> rules;
    settings->CheckingSettings(&rules);
    for (const auto& r : rules) errors.push_back(file + ": /Cohorts: " + r);
    // At run time a preset left out means code defaults; shipped cohorts name all of theirs.
    for (size_t i = 0; i < settings->Cohorts.size(); ++i) {
        const CohortData& c = settings->Cohorts[i];
        // Each name is the JSON field as well as the label, so the message points at the exact
        // place: a second cohort without levels is reported at /Cohorts/1/LevelsPreset.
        std::vector<std::pair<const char*, bool>> presets = {{"MainPreset", c.MainPreset != nullptr},
                                                             {"SpecificPreset", c.SpecificPreset != nullptr},
                                                             {"LevelsPreset", c.LevelsPreset != nullptr},
                                                             {"GraphicsPreset", c.GraphicsPreset != nullptr},
                                                             {"PrizeMachinePreset", c.PrizeMachinePreset != nullptr}};
        for (const auto& [field, present] : presets)
            if (!present)
                errors.push_back(file + ": /Cohorts/" + std::to_string(i) + "/" + field + ": cohort '" + c.CohortName +
                                 "' names no preset");
    }
}

// The most a count, cost or weight of a preset may be: a prize machine's weights are added up into its
// draw, and coin amounts are multiplied, so each must stay far below where int arithmetic overflows.
constexpr int MAX_TUNING_VALUE = 1'000'000;

// Appends "file: /Field: ..." for a number a preset must keep in [least, MAX_TUNING_VALUE].
void CheckRange(std::vector<std::string>& errors, const std::string& file, const std::string& pointer, int value,
                int least = 0) {
    // Both bounds are allowed. With the default least of 0, the values 0 and 1000000 pass, while
    // -5 is reported as outside 0..1000000 together with the note on negative amounts.
    if (value >= least && value <= MAX_TUNING_VALUE) return;
    errors.push_back(file + ": " + pointer + ": " + std::to_string(value) + " is outside " + std::to_string(least) +
                     ".." + std::to_string(MAX_TUNING_VALUE) +
                     (value < 0 ? " (a negative amount would take from the player)" : ""));
}

// The names are written out by hand beside the members they describe, so a numeric field added to
// CommonGameConfig goes unchecked until it is listed here too. The switches and enums of the
// preset are not range-checked.
void CheckCommonValues(std::vector<std::string>& errors, const std::string& file,
                       const Casual::SDK::CommonGameConfig& c) {
    const std::pair<const char*, int> fields[] = {
        {"CoinsForSmallCoin", c.CoinsForSmallCoin},
        {"CoinsForBigCoin", c.CoinsForBigCoin},
        {"CoinsForAdsMultiplier", c.CoinsForAdsMultiplier},
        {"CoinsFromAds", c.CoinsFromAds},
        {"ScorePerAction", c.ScorePerAction},
        {"ScorePerSpecialAction", c.ScorePerSpecialAction},
        {"SkinCost", c.SkinCost},
        {"SkinAdditionalCostPerSkinCount", c.SkinAdditionalCostPerSkinCount},
        {"SkinMaxCost", c.SkinMaxCost},
        {"RateAppAfterLevel", c.RateAppAfterLevel},
        {"MinPercentForAccumulation", c.MinPercentForAccumulation},
        {"MaxPercentForAccumulation", c.MaxPercentForAccumulation},
        {"ShowAdsChestsEveryLevels", c.ShowAdsChestsEveryLevels},
        {"InterstitialsFrequencyInLevels", c.InterstitialsFrequencyInLevels},
        {"DelayInSecondsBeforeFirstInterstitialAd", c.DelayInSecondsBeforeFirstInterstitialAd},
        {"DelayInSecondsBetweenInterstitialAds", c.DelayInSecondsBetweenInterstitialAds}};
    for (const auto& [name, value] : fields) CheckRange(errors, file, std::string("/") + name, value);
}

// Rewards are reported by their index from 0, so a bad weight in the third entry appears at
// /GoldRewards/2/Weight. An empty reward list adds no error.
void CheckPrizeValues(std::vector<std::string>& errors, const std::string& file,
                      const Casual::SDK::Mechanics::PrizeMachinePreset& p) {
    CheckRange(errors, file, "/MaxKeysCount", p.MaxKeysCount);
    CheckRange(errors, file, "/MinimalKeysForShowWindow", p.MinimalKeysForShowWindow);
    CheckRange(errors, file, "/RewardedAdsCount", p.RewardedAdsCount);
    CheckRange(errors, file, "/WeightForSkin", p.WeightForSkin);
    for (size_t i = 0; i < p.GoldRewards.size(); ++i) {
        const std::string at = "/GoldRewards/" + std::to_string(i);
        CheckRange(errors, file, at + "/CoinsCount", p.GoldRewards[i].CoinsCount);
        CheckRange(errors, file, at + "/Weight", p.GoldRewards[i].Weight);
    }
}

// Picks the type to load from the start of the file name, since the JSON is not asked what it is.
// A new preset kind therefore needs a branch here as well as its prefix in the message for unknown
// names.
void CheckPresets(std::vector<std::string>& errors) {
    using namespace Casual::SDK;
    for (const auto& path : FilesIn("presets", ".json")) {
        std::string stem = path.stem().string();
        std::string resource = "presets/" + stem;
        // Searching backwards from position 0 can match only at the very start, so a prefix in the
        // middle of a name does not count.
        auto starts = [&](const char* prefix) { return stem.rfind(prefix, 0) == 0; };
        std::string error;
        // Tells only whether the file loaded. Value problems in a preset that did load are
        // appended directly and leave this true, so the loader's text is added just for failed
        // loads.
        bool ok = true;
        if (starts("common_")) {
            auto common = LoadPreset<CommonGameConfig>(resource, &error);
            ok = common != nullptr;
            if (common) CheckCommonValues(errors, path.generic_string(), *common);
        } else if (starts("specific_")) ok = LoadPreset<SpecificConfigurationProfile>(resource, &error) != nullptr;
        else if (starts("levels_")) {
            // The pointer is tested again in each later condition because a failed load must still
            // reach the common error handling after the branches. One entry in either level list
            // is enough to count as playable.
            auto levels = LoadPreset<LevelsPreset>(resource, &error);
            ok = levels != nullptr;
            // With nothing to play the game has no first level to load.
            if (levels && levels->Levels.empty() && levels->NonResourcesLevels.empty())
                errors.push_back(path.generic_string() + ": /Levels: a levels preset needs at least one level");
            // Levels by name load only when played; a misspelt name would surface mid-game.
            for (size_t i = 0; levels && i < levels->Levels.size(); ++i) {
                // The names are checked whatever UseResourcesLoading says, and only for a file
                // being there; the level's own content is not parsed at this point.
                std::string level = LevelsPreset::ResourcePathOf(levels->Levels[i]);
                std::error_code ec;
                if (!fs::is_regular_file(fs::path(engine::Resources::Root()) / (level + ".json"), ec))
                    errors.push_back(path.generic_string() + ": /Levels/" + std::to_string(i) +
                                     ": no level template '" + level + "'");
            }
        } else if (starts("graphics_")) ok = LoadPreset<GraphicsSettingsConfig>(resource, &error) != nullptr;
        else if (starts("prize_")) {
            auto prize = LoadPreset<Mechanics::PrizeMachinePreset>(resource, &error);
            ok = prize != nullptr;
            if (prize) CheckPrizeValues(errors, path.generic_string(), *prize);
        } else {
            errors.push_back(path.generic_string() +
                             ": the name tells no preset kind (start it with common_, specific_, levels_, graphics_ "
                             "or prize_)");
            continue;
        }
        if (!ok) AddLines(errors, error);
    }
}

void CheckLocalization(std::vector<std::string>& errors) {
    const std::string prefix = "localization_";
    // The expected name comes from the function that also names the tables below, so this check
    // follows any change to the naming scheme.
    const std::string english = QuorlinLocalization::GetPathToLocalization(Casual::SDK::SystemLanguage::English);
    bool englishFound = false;
    for (const auto& path : FilesIn("localization", ".json")) {
        const std::string file = path.generic_string();
        const std::string stem = path.stem().string();
        auto language =
            stem.rfind(prefix, 0) == 0 ? Casual::SDK::LanguageFromName(stem.substr(prefix.size())) : std::nullopt;
        // The loader asks for the lower-case name exactly; any other spelling would never be read.
        if (!language || QuorlinLocalization::GetPathToLocalization(*language) != stem) {
            errors.push_back(file + ": not a table name (localization_ followed by a lower-case language name)");
            continue;
        }
        // Noted before the table is parsed, so a broken English table is reported for what is
        // wrong in it and not also as missing.
        englishFound = englishFound || stem == english;
        std::string text, error;
        if (auto t = engine::Resources::Loader().LoadText(QuorlinLocalization::TABLE_FOLDER + stem, &error)) text = *t;
        engine::Value root;
        if (!engine::JsonReader::Parse(text, root, &error)) {
            errors.push_back(file + ": " + error);
            continue;
        }
        // The key checks below look up members, so a list or a bare text at the root has to stop
        // here.
        if (!root.IsObject()) {
            errors.push_back(file + ": a table is a JSON object of key-to-text members");
            continue;
        }
        // This finds keys that are absent, while the loop after it visits the members that are
        // present. Keys the game does not know are accepted, but their values must still be texts.
        for (const auto& key : LocalizationKeys::All())
            if (!root.Find(key)) errors.push_back(file + ": /" + key + ": missing key '" + key + "'");
        // The table is read as key-to-text; a number or a list would show as nothing on screen.
        for (const auto& [key, value] : root.AsObject())
            if (!value.IsString())
                errors.push_back(file + ": /" + engine::Log::Token(key) + ": expected a text, got " + value.TypeName());
    }
    // Also covers a localization folder that is missing or empty, where the loop above never ran
    // and nothing else would have been reported.
    if (!englishFound)
        errors.push_back(engine::Resources::Root() + "/" + QuorlinLocalization::TABLE_FOLDER + english +
                         ".json: missing: the English table is every language's fallback");
}

}  // namespace

bool CheckConfiguration(std::vector<std::string>& errors) {
    // The caller's list may already hold errors from other checks, so success means that nothing
    // was added here, not that the list is empty. With 2 entries before and 2 after, the result is
    // true. The passes must therefore never remove entries.
    size_t before = errors.size();
    CheckSettings(errors);
    CheckPresets(errors);
    CheckLocalization(errors);
    return errors.size() == before;
}

}  // namespace Quorlin::AppSDK
