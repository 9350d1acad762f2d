#pragma once
// A cohort's level list, in play order (configuration asset).
#include <string>
#include <vector>

namespace Quorlin::Casual::SDK {

struct LevelsPreset {
    bool UseResourcesLoading = false;  // levels named in Levels and loaded by name
    std::vector<std::string> Levels;   // template names; also the source of level names and loop numbers
    // Directly referenced level templates, by resource path (used when UseResourcesLoading is false).
    std::vector<std::string> NonResourcesLevels;
};

}  // namespace Quorlin::Casual::SDK
