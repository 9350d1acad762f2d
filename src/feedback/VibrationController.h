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

private:
    VibrationConfig _vibrationConfig;
};

}  // namespace Quorlin::Casual::SDK
