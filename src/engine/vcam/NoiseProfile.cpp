#include "engine/vcam/NoiseProfile.h"

#include <cmath>

#include "engine/vcam/Perlin.h"
#include "engine/vcam/VcamMath.h"

namespace engine {
namespace {

// Noise tracks are placed far apart in the noise plane so that axes and layers are uncorrelated.
constexpr float TRACK_SPREAD = 1000.0f;

float SampleAxis(const std::vector<NoiseProfile::Layer>& layers, double time, std::uint32_t seed, std::uint32_t axis) {
    float sum = 0.0f;
    for (std::uint32_t i = 0; i < layers.size(); ++i) {
        const std::uint32_t key = seed * 131u + axis * 17u + i;
        const float ox = vcam::HashToUnit(key) * TRACK_SPREAD;
        // A non-integer row keeps the sample off the lattice lines, where gradient noise flattens.
        const float row = vcam::HashToUnit(key ^ 0x9e3779b9u) * TRACK_SPREAD + 0.5f;
        // The noise repeats every Perlin::PERIOD along x; folding the phase there keeps float precision.
        const double phase = std::fmod(time * layers[i].Frequency, Perlin::PERIOD);
        sum += layers[i].Amplitude * Perlin::Noise(ox + static_cast<float>(phase), row);
    }
    return sum;
}

}  // namespace

Pose NoiseProfile::Sample(double time, std::uint32_t seed, float amplitudeGain) const {
    Pose out;
    Vec3 euler(0.0f);
    for (std::uint32_t a = 0; a < 3; ++a) {
        out.Position[static_cast<int>(a)] = amplitudeGain * SampleAxis(PositionLayers[a], time, seed, a);
        euler[static_cast<int>(a)] = amplitudeGain * SampleAxis(RotationLayers[a], time, seed, a + 3);
    }
    out.Rotation = math::Euler(euler);
    return out;
}

NoiseProfile NoiseProfile::Handheld() {
    NoiseProfile p;
    p.PositionLayers = {{{{0.3f, 0.03f}, {1.1f, 0.01f}}, {{0.25f, 0.03f}, {0.9f, 0.01f}}, {{0.2f, 0.02f}}}};
    p.RotationLayers = {{{{0.35f, 0.4f}, {1.3f, 0.1f}}, {{0.3f, 0.4f}, {1.2f, 0.1f}}, {{0.2f, 0.2f}}}};
    return p;
}

}  // namespace engine
