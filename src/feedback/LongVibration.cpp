/*
 * Counts two timers while active: one for the length of the whole train, one for the gap since the
 * last pulse. Setup stores the limits and leaves the train off, so Activate must follow before
 * updates do anything.
 */
#include "feedback/LongVibration.h"

#include "engine/core/Engine.h"
#include "feedback/VibrationController.h"

namespace Quorlin::Casual::SDK {

LongVibration::LongVibration(float vibroTimerMax, float vibroFrequencyTimerMax, engine::HapticType haptic) {
    Setup(vibroTimerMax, vibroFrequencyTimerMax, haptic);
}

void LongVibration::Setup(float vibroTimerMax, float vibroFrequencyTimerMax, engine::HapticType haptic) {
    IsActive = false;
    _currentVibroTimerMax = vibroTimerMax;
    _currentVibroFrequencyTimerMax = vibroFrequencyTimerMax;
    _haptic = haptic;
    _currentVibroTimer = 0.0f;
    _currentVibroFrequencyTimer = 0.0f;
}

void LongVibration::Activate() {
    _currentVibroTimer = 0.0f;
    _currentVibroFrequencyTimer = 0.0f;
    IsActive = true;
}

void LongVibration::Reset() {
    IsActive = false;
    _currentVibroTimer = 0.0f;
    _currentVibroFrequencyTimer = 0.0f;
}

void LongVibration::OnUpdate_Vibrate() {
    if (!IsActive) return;
    // The end is tested before the gap, so no pulse fires once the time is up.
    if (_currentVibroTimer > _currentVibroTimerMax) {
        IsActive = false;
        return;
    }
    // With a gap of 0.2 and frames of 0.0625 seconds, the timer reads 0.25 on the fifth call and
    // pulses.
    if (_currentVibroFrequencyTimer > _currentVibroFrequencyTimerMax) {
        _currentVibroFrequencyTimer = 0.0f;
        VibrationController::Instance().Vibrate(_haptic);
    }
    const float dt = engine::Engine::HasCurrent() ? engine::Engine::Current().Time().deltaTime : 0.0f;
    _currentVibroTimer += dt;
    _currentVibroFrequencyTimer += dt;
}

}  // namespace Quorlin::Casual::SDK
