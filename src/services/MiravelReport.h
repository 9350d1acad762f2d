#pragma once
// One report of the publisher's prototype-testing analytics, as the local sink keeps it.
#include <optional>
#include <string>

namespace Quorlin::AppSDK::Services {

struct MiravelReport {
    static inline const std::string GAME_STARTED = "game_started";
    static inline const std::string GAME_FINISHED = "game_finished";

    std::string Event;                  // GAME_STARTED or GAME_FINISHED
    std::string Level;                  // the level text, "Level 7"
    std::optional<bool> LevelComplete;  // finished reports only
    std::optional<double> Score;        // finished reports only; sent as a floating-point number

    bool operator==(const MiravelReport&) const = default;
};

}  // namespace Quorlin::AppSDK::Services
