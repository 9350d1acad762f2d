/*
 * Builds the analytics fields of a level's start and finish, the finish being the start fields
 * plus an optional revive count.
 */
#include "services/LevelInfo.h"

namespace Quorlin::AppSDK::Services {

engine::Value::Object LevelInfo::GetStartFields() const {
    engine::Value::Object fields{{"level_number", LevelNumber},
                                 {"level_name", LevelName},
                                 {"level_count", LevelCount},
                                 {"param_current_level", CurrentLevel}};
    if (LevelRandom) fields.emplace_back("level_random", true);
    else fields.emplace_back("level_loop", LevelLoop);
    return fields;
}

engine::Value::Object LevelInfo::GetFinishFields() const {
    engine::Value::Object fields = GetStartFields();
    // RevivesEnabled alone decides: with it set and no revive used, "continue" is still sent as 0.
    if (RevivesEnabled) fields.emplace_back("continue", LevelContinue);
    return fields;
}

}  // namespace Quorlin::AppSDK::Services
