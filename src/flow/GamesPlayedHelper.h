#pragma once
// Counts every reported level start, across launches.
#include <optional>
#include <string>

namespace Quorlin::Casual::SDK {

class GamesPlayedHelper {
public:
    GamesPlayedHelper() = delete;

    static inline const std::string GAMES_PLAYED_COUNT_KEY = "games_played";

    static void ReadData();
    // Adds one, stores it at once and returns the new count.
    static int IncrementGamesPlayedCount();
    // Forgets the cached count so the next use reads the store again (a new store was installed).
    static void ResetCache() { _gamesPlayerCount.reset(); }

private:
    static inline std::optional<int> _gamesPlayerCount;
};

}  // namespace Quorlin::Casual::SDK
