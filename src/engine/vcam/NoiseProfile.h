#pragma once
// A camera-noise recipe: per axis of position and rotation, a sum of Perlin layers of given frequency
// and amplitude. Shared, read-only data; a CameraNoise plays it with its own gains and seed.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/vcam/Pose.h"

namespace engine {

class NoiseProfile {
public:
    struct Layer {
        float Frequency = 1.0f;  // cycles per second at frequency gain 1
        float Amplitude = 0.0f;  // world units for position, degrees for rotation
    };

    std::array<std::vector<Layer>, 3> PositionLayers;  // camera x, y, z
    std::array<std::vector<Layer>, 3> RotationLayers;  // pitch (x), yaw (y), roll (z)

    // The offset at noise time `time` (double, so hours of play keep the noise smooth): position in camera space and a
    // local rotation (Euler degrees, applied z, x, y). `seed` picks the noise track, so two cameras with different
    // seeds do not shake in step; the same seed and time always give the same offset.
    Pose Sample(double time, std::uint32_t seed, float amplitudeGain) const;

    // A hand-held sway of a few centimetres and a fraction of a degree, for cameras that want some life.
    static NoiseProfile Handheld();
};

}  // namespace engine
