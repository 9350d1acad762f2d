/*
 * Keeps a counter in memory and in the preferences: an increment that finds the cache empty loads
 * it through ReadData first, then writes the new count back.
 */
#include "flow/GamesPlayedHelper.h"

#include "flow/StoredValues.h"
#include "frame/GamePrefs.h"

namespace Quorlin::Casual::SDK {

void GamesPlayedHelper::ReadData() { _gamesPlayerCount = StoredValues::ReadCount(GAMES_PLAYED_COUNT_KEY, 0); }

int GamesPlayedHelper::IncrementGamesPlayedCount() {
    if (!_gamesPlayerCount) ReadData();
    *_gamesPlayerCount = SaturatingAdd(*_gamesPlayerCount, 1);
    AppSDK::Core::GamePrefs::Store().SetInt(GAMES_PLAYED_COUNT_KEY, *_gamesPlayerCount);
    return *_gamesPlayerCount;
}

}  // namespace Quorlin::Casual::SDK
