#pragma once
// The one entry point for haptic pulses: maps game events to the cohort's pulse types and drops every
// pulse while the player has switched vibration off.
#include "engine/device/Haptics.h"
#include "frame/SimpleSingleton.h"
#include "frame/VibrationConfig.h"

namespace Quorlin::Casual::SDK {

class VibrationController : public AppSDK::Core::SimpleSingleton<VibrationController> {
public:
    void Initialize(const VibrationConfig& config);
    void Vibrate(engine::HapticType type);
    void VibrateCollect();
    void VibrateFailure();
    void VibrateSkinSelector();

    // Where pulses go (default: the device's haptics); tests point it at their own recorder.
    void SetHaptics(engine::Haptics* haptics) { _haptics = haptics; }

private:
    VibrationConfig _vibrationConfig;
    engine::Haptics* _haptics = nullptr;
};

}  // namespace Quorlin::Casual::SDK
