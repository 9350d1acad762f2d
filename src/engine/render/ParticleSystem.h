#pragma once
// A CPU particle system: the emitter's settings, its live particles and their simulation. The scene's
// particle component copies its transform in, calls Simulate(dt) each frame and submits it for drawing
// (camera-facing billboards). Deterministic for a given seed, so effects can be tested frame by frame.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class ParticleShape { Cone, Sphere };
enum class ParticleSpace { Local, World };  // Local: particles move with the emitter
enum class ParticleBlend { Alpha, Additive };

struct ParticleBurst {
    float TimeSec = 0;  // from the start of each cycle
    int Count = 10;
};

// Piecewise-linear curve over normalised life 0..1; empty means constant 1.
struct LifeCurve {
    std::vector<std::pair<float, float>> Keys;
    float Evaluate(float t) const;
};

// Piecewise-linear colour gradient over normalised life 0..1; empty means white.
struct LifeGradient {
    std::vector<std::pair<float, Color>> Keys;
    Color Evaluate(float t) const;
};

struct ParticleSettings {
    float DurationSec = 5.0f;  // one emission cycle
    bool Looping = true;
    bool PlayOnAwake = true;
    float StartLifetimeMinSec = 1.0f, StartLifetimeMaxSec = 1.0f;
    float StartSpeedMin = 5.0f, StartSpeedMax = 5.0f;  // world units per second
    float StartSizeMin = 1.0f, StartSizeMax = 1.0f;    // billboard edge, world units
    Color StartColor{1.0f};
    float GravityModifier = 0.0f;  // multiples of 9.81 downwards (world -y)
    float RateOverTime = 10.0f;    // particles per second
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape = ParticleShape::Cone;
    float ConeAngleDeg = 25.0f;  // half angle around the emitter's +z
    float Radius = 1.0f;         // spawn radius (cone base or sphere)
    ParticleSpace Space = ParticleSpace::Local;
    int MaxParticles = 1000;
    LifeCurve SizeOverLife;      // multiplies the start size
    LifeGradient ColorOverLife;  // multiplies the start colour
    ParticleBlend Blend = ParticleBlend::Alpha;
    TextureId Texture = NO_TEXTURE;  // none: a soft round dot
};

struct Particle {
    Vec3 Position;  // emitter-local in Local space, world in World space
    Vec3 Velocity;
    float AgeSec = 0;
    float LifetimeSec = 1;
    float StartSize = 1;
    Color StartColor{1.0f};
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings = {}, uint32_t seed = 1);

    ParticleSettings Settings;

    // The emitter's world pose; call before Simulate when the owner moves.
    void SetTransform(const Vec3& position, const Quat& rotation);
    const Vec3& Position() const { return _position; }
    const Quat& Rotation() const { return _rotation; }

    void Play();                    // restarts the emission cycle
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear() { _particles.clear(); }
    void Emit(int count);  // immediate extra particles, also when stopped
    void Simulate(float dtSec);

    bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive: the owner may destroy the effect once this reads false.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    Vec3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CycleTimeSec() const { return _cycleTimeSec; }

private:
    float RandomRange(float lo, float hi);
    void Spawn();

    std::vector<Particle> _particles;
    Vec3 _position{0.0f};
    Quat _rotation = math::Identity();
    bool _playing = false;
    float _cycleTimeSec = 0;
    float _emitCarry = 0;  // fractional particles owed by the rate between frames
    size_t _nextBurst = 0;
    uint32_t _rng;
};

}  // namespace engine
