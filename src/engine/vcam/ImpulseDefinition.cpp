/*
 * Computes what one impulse does at a given time and distance, keeping no state of its own. Signal
 * multiplies a shape, read at a phase within one pass, by the time envelope and the force;
 * DissipationAt is separate, so the caller must apply it. Reach and ArrivalDelay bound where and
 * when the signal is felt, and TotalDuration combines them into a lifetime.
 */
#include "engine/vcam/ImpulseDefinition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/vcam/Perlin.h"
#include "engine/vcam/VcamMath.h"

namespace engine {
namespace {

constexpr float EXPONENTIAL_FALLOFF = 4.0f;  // steepness of the exponential dissipation
constexpr float RUMBLE_CYCLES = 6.0f;        // noise cycles per pass of the rumble shape
constexpr float RECOIL_KICK = 0.1f;          // share of a pass the recoil takes to reach full

float ShapeValue(ImpulseDefinition::Shape shape, float u) {
    switch (shape) {
        case ImpulseDefinition::Shape::Recoil:
            // Both halves meet at 1 where u is 0.1; the slower return is at half strength at u =
            // 0.55.
            return u < RECOIL_KICK ? vcam::SmoothStep01(u / RECOIL_KICK)
                                   : 1.0f - vcam::SmoothStep01((u - RECOIL_KICK) / (1.0f - RECOIL_KICK));
        case ImpulseDefinition::Shape::Bump: return std::sin(math::PI * u);
        // Three full cycles under a squared fade: at u = 0.75 only 0.0625 of the swing is left.
        case ImpulseDefinition::Shape::Explosion: return std::sin(2.0f * math::PI * 3.0f * u) * (1.0f - u) * (1.0f - u);
        case ImpulseDefinition::Shape::Rumble: return 1.0f;  // the rumble's form comes from the noise itself
    }
    return 0.0f;
}

}  // namespace

float ImpulseDefinition::Envelope::Duration() const {
    return std::max(Attack, 0.0f) + std::max(Sustain, 0.0f) + std::max(Decay, 0.0f);
}

float ImpulseDefinition::Envelope::ValueAt(float t) const {
    const float a = std::max(Attack, 0.0f), s = std::max(Sustain, 0.0f), d = std::max(Decay, 0.0f);
    if (t < 0.0f || t >= a + s + d) return 0.0f;
    if (t < a) return vcam::SmoothStep01(t / a);
    if (t < a + s) return 1.0f;
    // Getting here means a + s <= t < a + s + d, so d is above zero and the division is defined.
    // With the default envelope, t = 0.55 gives 0.5.
    return 1.0f - vcam::SmoothStep01((t - a - s) / d);
}

float ImpulseDefinition::DissipationAt(float distance) const {
    const float radius = std::max(ImpactRadius, 0.0f);
    if (distance <= radius) return 1.0f;
    if (!(DissipationDistance > 0.0f)) return 0.0f;
    if (std::isinf(DissipationDistance)) return 1.0f;
    const float x = (distance - radius) / DissipationDistance;
    if (x >= 1.0f) return 0.0f;
    switch (DissipationMode) {
        case DissipationModes::Linear: return 1.0f - x;
        case DissipationModes::Soft: return 0.5f * (1.0f + std::cos(math::PI * x));
        case DissipationModes::Exponential: {
            // Subtracting the floor makes the curve end at exactly 0 instead of about 0.018. With
            // the default distances, 20 units away is x = 0.5 and gives about 0.12.
            const float floor = std::exp(-EXPONENTIAL_FALLOFF);
            return (std::exp(-EXPONENTIAL_FALLOFF * x) - floor) / (1.0f - floor);
        }
    }
    return 0.0f;
}

float ImpulseDefinition::Reach() const { return std::max(ImpactRadius, 0.0f) + std::max(DissipationDistance, 0.0f); }

float ImpulseDefinition::ArrivalDelay(float distance) const {
    // Returning early for an infinite speed also avoids dividing an infinite reach by it, which
    // would give NaN.
    if (!(PropagationSpeed > 0.0f) || std::isinf(PropagationSpeed)) return 0.0f;
    return distance / PropagationSpeed;
}

float ImpulseDefinition::TotalDuration() const {
    // The cap keeps the lifetime finite when the reach is infinite: the default envelope then
    // gives 0.9 + 10 = 10.9 seconds.
    return TimeEnvelope.Duration() + std::min(ArrivalDelay(Reach()), MAX_PROPAGATION_DELAY);
}

Pose ImpulseDefinition::Signal(float t, const Vec3& velocity, std::uint32_t seed) const {
    Pose out;
    const float envelope = TimeEnvelope.ValueAt(t);
    const float force = glm::length(velocity);
    // A zero force must leave here, because the direction below is found by dividing by it.
    if (envelope <= 0.0f || force <= 0.0f) return out;

    const float period = RepeatMode == RepeatModes::Stretch ? TimeEnvelope.Duration() : ImpulseDuration;
    if (!(period > 0.0f)) return out;
    float phase = t * std::max(FrequencyGain, 0.0f) / period;
    // Stretch stays at the end of its pass once there, while Loop keeps the fraction: 0.5 s at
    // gain 1 over a 0.2 s pass is 2.5, so phase 0.5.
    phase = RepeatMode == RepeatModes::Stretch ? math::Clamp01(phase) : phase - std::floor(phase);

    const float strength = force * AmplitudeGain * envelope;
    if (ImpulseShape == Shape::Rumble) {
        const std::uint32_t track = Randomize ? seed : 0u;
        Vec3 noise(0.0f), tilt(0.0f);
        for (int a = 0; a < 3; ++a) {
            const float row = 0.5f + static_cast<float>(a) * 7.0f;
            // Keys step by 7 per track, so the three axes of neighbouring tracks hash different
            // values.
            const float base = vcam::HashToUnit(track * 7u + static_cast<std::uint32_t>(a)) * 1000.0f;
            noise[a] = Perlin::Noise(base + phase * RUMBLE_CYCLES, row);
            tilt[a] = Perlin::Noise(base + phase * RUMBLE_CYCLES, row + 3.5f);
        }
        out.Position = noise * strength;
        out.Rotation = math::Euler(tilt * (strength * RotationAmplitude));
        return out;
    }

    const float value = ShapeValue(ImpulseShape, phase) * strength;
    const Vec3 dir = velocity / force;
    out.Position = dir * value;
    if (RotationAmplitude != 0.0f) {
        // Tilt about the horizontal axis across the push, as if the push shoved the top of the object.
        Vec3 axis = glm::cross(Vec3(0, 1, 0), dir);
        // A vertical push, such as (0, -1, 0), gives a zero cross product, so the x axis stands
        // in.
        if (glm::length(axis) < 1e-4f) axis = Vec3(1, 0, 0);
        out.Rotation = math::AngleAxis(value * RotationAmplitude, axis);
    }
    return out;
}

}  // namespace engine
