#include "ui/ScoreController.h"

namespace Quorlin::Casual::SDK {

// TODO(score display): labels, progress looks and the praise window.
void ScoreController::UpdateScore(int) {}
void ScoreController::UpdateProgress(int) {}
void ScoreController::InitializePlayerProgressionData(int) {}
void ScoreController::ResetData(int) {}

}  // namespace Quorlin::Casual::SDK
