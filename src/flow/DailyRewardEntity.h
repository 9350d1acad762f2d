#pragma once
// One day of the daily-reward cycle (editor-set on GameManager).

namespace Quorlin::Casual::SDK {

struct DailyRewardEntity {
    bool isSkin = false;
    int Value = 0;             // the skin id when isSkin, else the coin amount
    int AlternativeValue = 0;  // coins instead of the skin once the cycle has been gone through
};

}  // namespace Quorlin::Casual::SDK
