/*
 * Turns a power value into a pulse gap and fires a haptic pulse whenever the time since the last
 * one exceeds that gap. Setup builds the line and leaves the object inactive until Activate.
 */
#include "feedback/PowerUpVibration.h"

#include "engine/core/Engine.h"
#include "feedback/VibrationController.h"

namespace Quorlin::Casual::SDK {

// Default line: power 0 gives a gap of 0.15 seconds, power 50 gives 0.08 and power 100 gives 0.01.
PowerUpVibration::PowerUpVibration() { Setup(0.0f, 100.0f, 0.15f, 0.01f, engine::HapticType::LightImpact); }

PowerUpVibration::PowerUpVibration(float minPower, float maxPower, float defaultPrintVibroTimerMin,
                                   float defaultPrintVibroTimerMax, engine::HapticType haptic) {
    Setup(minPower, maxPower, defaultPrintVibroTimerMin, defaultPrintVibroTimerMax, haptic);
}

void PowerUpVibration::Setup(float minPower, float maxPower, float defaultPrintVibroTimerMin,
                             float defaultPrintVibroTimerMax, engine::HapticType haptic) {
    IsActive = false;
    _defaultVibroTimerMin = defaultPrintVibroTimerMin;
    _defaultVibroTimerMax = defaultPrintVibroTimerMax;
    _haptic = haptic;
    _equationOfLinePrintVibro =
        EquationOfLine(minPower, maxPower, defaultPrintVibroTimerMin, defaultPrintVibroTimerMax);
    _currentVibroTimerMax = defaultPrintVibroTimerMin;
    _currentVibroTimer = 0.0f;
}

// The gap is left alone, so CurrentGap returns the earlier value until the next active update
// recomputes it.
void PowerUpVibration::Activate() {
    IsActive = true;
    _currentVibroTimer = 0.0f;
}

void PowerUpVibration::Reset() {
    IsActive = false;
    _currentVibroTimer = 0.0f;
}

void PowerUpVibration::OnUpdate_SetupPower(float power) {
    if (!IsActive) return;
    const float gap = _equationOfLinePrintVibro.GetValue(power);
    _currentVibroTimerMax = gap;
    // On the default line, power 110 gives a gap of -0.004, which even a timer just reset to zero
    // exceeds.
    if (gap < _currentVibroTimer) {
        _currentVibroTimer = 0.0f;
        VibrationController::Instance().Vibrate(_haptic);
    }
    _currentVibroTimer += engine::Engine::HasCurrent() ? engine::Engine::Current().Time().deltaTime : 0.0f;
}

}  // namespace Quorlin::Casual::SDK
