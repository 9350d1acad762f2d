#pragma once
// What one impulse looks like: the shape of its signal, how long and how strongly it plays (time
// envelope), on which channels, and how it weakens and travels with distance from where it was made.
#include <cstdint>

#include "engine/vcam/Pose.h"

namespace engine {

class ImpulseDefinition {
public:
    // The signal's form over one pass; every shape starts and ends at rest.
    enum class Shape {
        Recoil,     // a sharp kick along the velocity, easing back
        Bump,       // one smooth push out and back
        Explosion,  // a few oscillations dying away
        Rumble,     // Perlin vibration on every axis, not only along the velocity
    };
    enum class RepeatModes {
        Stretch,  // one pass of the shape spread over the whole envelope
        Loop,     // the shape repeats every ImpulseDuration while the envelope lasts
    };
    enum class DissipationModes { Linear, Soft, Exponential };

    // Strength over time. The impulse lives Attack + Sustain + Decay seconds (per listener, from when the
    // signal reaches it); negative parts count as zero.
    struct Envelope {
        float Attack = 0.0f;   // ramp from 0 to full
        float Sustain = 0.2f;  // full strength
        float Decay = 0.7f;    // ramp from full back to 0
        float Duration() const;
        float ValueAt(float t) const;  // 0..1
    };

    int ImpulseChannel = 1;  // channel bits; a listener hears it when its mask shares a bit
    Shape ImpulseShape = Shape::Bump;
    float ImpulseDuration = 0.2f;  // length of one pass of the shape when looping
    RepeatModes RepeatMode = RepeatModes::Stretch;
    bool Randomize = true;           // each impulse plays its own rumble track instead of a fixed one
    float AmplitudeGain = 1.0f;      // scales the displacement (world units per unit of force)
    float FrequencyGain = 1.0f;      // speeds the shape up
    float RotationAmplitude = 0.0f;  // degrees of tilt per unit of displacement; 0 moves without turning
    Envelope TimeEnvelope;
    float ImpactRadius = 10.0f;  // full strength within this distance of the origin
    DissipationModes DissipationMode = DissipationModes::Exponential;
    float DissipationDistance = 20.0f;  // beyond the radius, strength falls to 0 over this distance
    float PropagationSpeed = 343.0f;    // world units per second the signal travels; 0 or less: instant

    // A signal that travels slower than this many seconds to a listener is never heard there; it bounds
    // how long an impulse with an unbounded reach is kept.
    static constexpr float MAX_PROPAGATION_DELAY = 10.0f;

    // 1 within ImpactRadius, falling to 0 at ImpactRadius + DissipationDistance.
    float DissipationAt(float distance) const;
    // The farthest distance at which the impulse is felt (may be infinite).
    float Reach() const;
    // Seconds the signal needs to reach `distance`.
    float ArrivalDelay(float distance) const;
    // Seconds after its creation when no listener anywhere can still feel the impulse.
    float TotalDuration() const;
    // The undissipated offset `t` seconds after the signal arrived, for an impulse of `velocity`
    // (direction and force) on noise track `seed`.
    Pose Signal(float t, const Vec3& velocity, std::uint32_t seed) const;
};

}  // namespace engine
