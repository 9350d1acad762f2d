/*
 * Accumulates frequency-scaled time and samples the shared profile at it; zero or negative steps
 * leave the clock alone.
 */
#include "engine/vcam/CameraNoise.h"

namespace engine {

void CameraNoise::Update(float dt) {
    if (dt > 0.0f) _time += static_cast<double>(dt) * FrequencyGain;
}

Pose CameraNoise::Offset() const {
    if (!Profile) return {};
    return Profile->Sample(_time, Seed, AmplitudeGain);
}

}  // namespace engine
