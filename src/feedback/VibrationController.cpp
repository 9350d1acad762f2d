#include "feedback/VibrationController.h"

namespace Quorlin::Casual::SDK {

void VibrationController::Initialize(const VibrationConfig& config) { _vibrationConfig = config; }
// TODO(vibration): honour GameManager::VibrationMuted and pulse through engine::Haptics.
void VibrationController::VibrateCollect() {}
void VibrationController::VibrateFailure() {}

// ---- skin selector pulse ----
// Declared for the customize window; sent once the pulses above are.
void VibrationController::VibrateSkinSelector() {}

}  // namespace Quorlin::Casual::SDK
