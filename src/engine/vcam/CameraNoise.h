#pragma once
// Noise played on a virtual camera: a shared profile scaled by amplitude and frequency gains.
// Without a profile the camera does not shake.
#include <cstdint>
#include <memory>

#include "engine/vcam/NoiseProfile.h"
#include "engine/vcam/Pose.h"

namespace engine {

class CameraNoise {
public:
    std::shared_ptr<const NoiseProfile> Profile;  // none: no noise
    float AmplitudeGain = 1.0f;                   // scales every layer's amplitude
    float FrequencyGain = 1.0f;                   // scales how fast the noise runs
    std::uint32_t Seed = 0;                       // picks the noise track

    // Advances the noise clock. The clock runs at FrequencyGain, so changing the gain changes the speed
    // from now on without jumping to another part of the signal.
    void Update(float dt);

    // The offset to add this frame: position in camera space, rotation local to the camera.
    Pose Offset() const;

    double NoiseTime() const { return _time; }
    void ResetTime() { _time = 0.0; }

private:
    double _time = 0.0;  // accumulated dt x FrequencyGain; double so long sessions stay smooth
};

}  // namespace engine
