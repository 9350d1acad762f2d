/*
 * Sends haptic pulses to the injected recorder or, when none is set, to the shared device haptics.
 * The event methods all go through Vibrate, so its mute check covers them too.
 */
#include "feedback/VibrationController.h"

#include "frame/RunningGame.h"

namespace Quorlin::Casual::SDK {

void VibrationController::Initialize(const VibrationConfig& config) { _vibrationConfig = config; }

void VibrationController::Vibrate(engine::HapticType type) {
    if (RunningGame::IsVibrationMuted()) return;
    (_haptics ? *_haptics : engine::Haptics::Shared()).Pulse(type);
}

void VibrationController::VibrateCollect() { Vibrate(_vibrationConfig.CoinsCollectVibration); }
void VibrationController::VibrateFailure() { Vibrate(_vibrationConfig.FailureVibration); }
void VibrationController::VibrateSkinSelector() { Vibrate(_vibrationConfig.SkinSelectorVibration); }

}  // namespace Quorlin::Casual::SDK
