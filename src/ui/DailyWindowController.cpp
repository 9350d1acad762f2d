#include "ui/DailyWindowController.h"

namespace Quorlin::Casual::SDK {

// TODO(dailies): lay out the day tiles.
void DailyWindowController::InitializeDailies(const std::vector<DailyRewardEntity>& rewards) {
    LocalRewards = rewards;
}

}  // namespace Quorlin::Casual::SDK
