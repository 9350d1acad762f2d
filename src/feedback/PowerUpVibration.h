#pragma once
// Haptic pulses whose rate follows a changing power value: the gap between pulses is a straight line
// through (minPower, gap at the low end) and (maxPower, gap at the high end), not clamped, so a power
// beyond the range pulses every frame.
#include "engine/device/Haptics.h"
#include "frame/EquationOfLine.h"

namespace Quorlin::Casual::SDK {

class PowerUpVibration {
public:
    bool IsActive = false;

    PowerUpVibration();
    PowerUpVibration(float minPower, float maxPower, float defaultPrintVibroTimerMin, float defaultPrintVibroTimerMax,
                     engine::HapticType haptic);

    void Setup(float minPower, float maxPower, float defaultPrintVibroTimerMin, float defaultPrintVibroTimerMax,
               engine::HapticType haptic);
    void Activate();
    void Reset();
    // Every frame with the current power; uses the engine's frame time.
    void OnUpdate_SetupPower(float power);

    float CurrentGap() const { return _currentVibroTimerMax; }

private:
    EquationOfLine _equationOfLinePrintVibro;
    float _currentVibroTimer = 0.0f;
    float _currentVibroTimerMax = 0.15f;
    float _defaultVibroTimerMin = 0.15f;
    float _defaultVibroTimerMax = 0.01f;
    engine::HapticType _haptic = engine::HapticType::LightImpact;
};

}  // namespace Quorlin::Casual::SDK
