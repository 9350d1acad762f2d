#pragma once
// The analytics record of one instantiated level.
#include <string>

#include "engine/core/Value.h"

namespace Quorlin::AppSDK::Services {

struct LevelInfo {
    int LevelNumber = 0;       // position of the template in the active list, from 1
    std::string LevelName;     // the template's name
    int LevelCount = 0;        // games-played count, set at level start
    int LevelLoop = 0;         // pass through the level list, counting the current one
    bool LevelRandom = false;  // always false: levels are never picked at random
    bool RevivesEnabled = false;
    int LevelContinue = 0;  // revives used in this level
    int CurrentLevel = 0;   // the player's level counter at instantiation

    // level_number, level_name, level_count, param_current_level, then level_random (when random) or
    // level_loop.
    engine::Value::Object GetStartFields() const;
    // The start fields, then "continue" with the revives used when the player revived.
    engine::Value::Object GetFinishFields() const;
};

}  // namespace Quorlin::AppSDK::Services
