#pragma once
// A steady train of haptic pulses for a fixed time, driven by its owner's frame update. The first
// pulse comes one gap after activation, not at once.
#include "engine/device/Haptics.h"

namespace Quorlin::Casual::SDK {

class LongVibration {
public:
    bool IsActive = false;

    LongVibration() = default;
    LongVibration(float vibroTimerMax, float vibroFrequencyTimerMax, engine::HapticType haptic);

    void Setup(float vibroTimerMax, float vibroFrequencyTimerMax, engine::HapticType haptic);
    void Activate();
    void Reset();
    // Every frame while the owner wants the train; uses the engine's frame time.
    void OnUpdate_Vibrate();

private:
    float _currentVibroTimer = 0.0f;
    float _currentVibroTimerMax = 5.0f;
    float _currentVibroFrequencyTimer = 0.0f;
    float _currentVibroFrequencyTimerMax = 0.2f;
    engine::HapticType _haptic = engine::HapticType::LightImpact;
};

}  // namespace Quorlin::Casual::SDK
