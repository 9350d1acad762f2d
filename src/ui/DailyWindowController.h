#pragma once
// The daily-rewards window. Unfinished: only what GameManager calls.
#include <vector>

#include "engine/core/Component.h"
#include "flow/DailyRewardEntity.h"

namespace Quorlin::Casual::SDK {

class DailyWindowController : public engine::Component {
public:
    std::vector<DailyRewardEntity> LocalRewards;  // the cycle, given by InitializeDailies

    void InitializeDailies(const std::vector<DailyRewardEntity>& rewards);
};

}  // namespace Quorlin::Casual::SDK
