#pragma once
// The daily-rewards window. Unfinished: only what GameManager calls.
#include <vector>

#include "engine/core/Component.h"
#include "flow/DailyRewardEntity.h"

namespace Quorlin::Casual::SDK {

class DailyWindowController : public engine::Component {
public:
    std::vector<DailyRewardEntity> LocalRewards;  // the cycle, given by InitializeDailies
    bool TimerStarted = false;  // the countdown to the next reward runs while the window is open

    void InitializeDailies(const std::vector<DailyRewardEntity>& rewards);
    // Brings the tiles and the timer up to date each time the window opens.
    void ReinitilizeWindow();
};

}  // namespace Quorlin::Casual::SDK
