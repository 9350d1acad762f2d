#pragma once
// One kind of camera noise (configuration asset, kind "QuorlinNoisePreset"): a noise profile and the
// gains it is played with.
#include <memory>

#include "engine/vcam/NoiseProfile.h"

namespace Quorlin::Dunmarrow {

struct QuorlinNoisePreset {
    std::shared_ptr<const engine::NoiseProfile> Settings;  // none: the camera does not shake
    float AmplitudeGain = 5.0f;
    float FrequencyGain = 10.0f;
};

}  // namespace Quorlin::Dunmarrow
