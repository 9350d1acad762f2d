#pragma once
// A cohort's level list, in play order (configuration asset; content/presets/*.json, read by
// LoadLevelsPreset in LevelsPresetAsset.h).
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Template;
}

namespace Quorlin::Casual::SDK {

struct LevelsPreset {
    // Folder that plain level names are looked up in when levels load by name.
    static inline const std::string LEVELS_FOLDER = "levels/";

    bool UseResourcesLoading = false;  // levels named in Levels and loaded by name
    // Template names; also the names reported for levels. A name without '/' lives in LEVELS_FOLDER
    // ("level_1" is levels/level_1); a name with '/' is a full resource path.
    std::vector<std::string> Levels;
    // Directly referenced level templates, parsed when the preset is read (used when UseResourcesLoading
    // is false). An empty entry plays as an empty level, with an error naming it.
    std::vector<std::shared_ptr<const engine::Template>> NonResourcesLevels;

    // The resource path a level name loads from.
    static std::string ResourcePathOf(const std::string& levelName) {
        return levelName.find('/') == std::string::npos ? LEVELS_FOLDER + levelName : levelName;
    }
};

}  // namespace Quorlin::Casual::SDK
