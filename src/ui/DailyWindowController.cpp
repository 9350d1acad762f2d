#include "ui/DailyWindowController.h"

namespace Quorlin::Casual::SDK {

// TODO(dailies): lay out the day tiles.
void DailyWindowController::InitializeDailies(const std::vector<DailyRewardEntity>& rewards) {
    LocalRewards = rewards;
}

// TODO(dailies): refresh the tiles and start the timer.
void DailyWindowController::ReinitilizeWindow() {}

}  // namespace Quorlin::Casual::SDK
