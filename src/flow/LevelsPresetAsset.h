#pragma once
// Reading a LevelsPreset asset (content/presets/<name>.json):
//   { "UseResourcesLoading": true,
//     "Levels": ["level_1", "level_2", "level_3"],
//     "NonResourcesLevels": ["levels/level_1", {"$template": "levels/level_2"}, null] }
// Every key is optional (code defaults). NonResourcesLevels entries are parsed when the preset is read,
// so a broken or missing referenced level refuses the whole preset with the file and the JSON path.
#include <memory>
#include <string>

#include "frame/LevelsPreset.h"

namespace Quorlin::Casual::SDK {

// The preset at a resource path ("presets/levels_default"); nullptr with an error "FILE: PATH: message"
// when it is missing or malformed (the caller then keeps what it had).
std::shared_ptr<const LevelsPreset> LoadLevelsPreset(const std::string& resourcePath, std::string* error);

}  // namespace Quorlin::Casual::SDK
