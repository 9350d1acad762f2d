#pragma once
// Score, best score, level number and progress display. Unfinished: only what GameManager calls.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class ScoreController : public engine::Component {
public:
    void UpdateScore(int income);
    void UpdateProgress(int progress);
    void InitializePlayerProgressionData(int maxProgressValue);
    void ResetData(int maxProgressValue);
};

}  // namespace Quorlin::Casual::SDK
