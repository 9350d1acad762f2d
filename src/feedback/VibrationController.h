#pragma once
// Maps game events to haptic pulses. Unfinished: pulses are not sent yet.
#include "frame/SimpleSingleton.h"
#include "frame/VibrationConfig.h"

namespace Quorlin::Casual::SDK {

class VibrationController : public AppSDK::Core::SimpleSingleton<VibrationController> {
public:
    void Initialize(const VibrationConfig& config);
    void VibrateCollect();
    void VibrateFailure();

    // ---- declared for the customize window's skin selector (one pulse per step) ----
    void VibrateSkinSelector();

private:
    VibrationConfig _vibrationConfig;
};

}  // namespace Quorlin::Casual::SDK
