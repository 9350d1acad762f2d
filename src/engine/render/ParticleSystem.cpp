/*
 * Spawns, ages and moves particles on the CPU. Play resets the emission cycle and sorts the
 * bursts; each Simulate then advances the live particles, removes the expired ones and, while
 * playing, emits what bursts and rate call for. Particles come from Spawn, which draws its random
 * values from one generator, so the order of those draws is part of what a seed reproduces. The
 * curves are evaluated on request from a particle's age and leave its start values as they are.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float GRAVITY = 9.81f;

// Needs keys in ascending time. Outside their range the nearest end value holds; between two keys
// it interpolates, so keys (0, 1) and (1, 0) give 0.75 at t = 0.25.
template <class T>
T EvaluateKeys(const std::vector<std::pair<float, T>>& keys, float t, T empty) {
    if (keys.empty()) return empty;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            // Keys at nearly the same time act as a step to the later value instead of dividing by
            // zero.
            float f = span > 1e-6f ? (t - keys[i - 1].first) / span : 1.0f;
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * f;
        }
    }
    return keys.back().second;
}
}  // namespace

float LifeCurve::Evaluate(float t) const { return EvaluateKeys(Keys, t, 1.0f); }
Color LifeGradient::Evaluate(float t) const { return EvaluateKeys(Keys, t, Color(1.0f)); }

// Xorshift never leaves a zero state, so seed 0 becomes 1.
ParticleSystem::ParticleSystem(ParticleSettings settings, uint32_t seed)
    : Settings(std::move(settings)), _rng(seed ? seed : 1) {
    if (Settings.PlayOnAwake) Play();
}

void ParticleSystem::SetTransform(const Vec3& position, const Quat& rotation) {
    _position = position;
    _rotation = rotation;
}

void ParticleSystem::Play() {
    _playing = true;
    _cycleTimeSec = 0;
    _emitCarry = 0;
    _nextBurst = 0;
    // Simulate walks the bursts with one forward index, so they must be in time order. Bursts
    // added later are sorted only at the next Play.
    std::stable_sort(Settings.Bursts.begin(), Settings.Bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.TimeSec < b.TimeSec; });
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

float ParticleSystem::RandomRange(float lo, float hi) {
    // xorshift32: small, seedable and identical on every platform, unlike std distributions.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // A float holds 24 bits exactly, so u reaches 0 but never 1.
    float u = float(_rng >> 8) / float(1u << 24);
    return lo + (hi - lo) * u;
}

void ParticleSystem::Spawn() {
    if (int(_particles.size()) >= Settings.MaxParticles) return;
    Particle p;
    Vec3 dir, offset;
    // Bands of equal height on a sphere have equal area, so an even z spreads directions evenly,
    // where an even polar angle would crowd the poles.
    if (Settings.Shape == ParticleShape::Sphere) {
        // Uniform direction on the sphere; start somewhere inside the radius.
        float z = RandomRange(-1, 1), a = RandomRange(0, 2 * math::PI), r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        // Volume grows with the cube of the radius: a draw of 0.125 maps to half the radius, which
        // encloses an eighth of the ball.
        offset = dir * Settings.Radius * std::cbrt(RandomRange(0, 1));
    } else {
        float half = std::clamp(Settings.ConeAngleDeg, 0.0f, 90.0f) * math::DEG2RAD;
        // The square root spreads points evenly over the disk's area: a draw of 0.25 lands at half
        // the radius.
        float a = RandomRange(0, 2 * math::PI), rad = std::sqrt(RandomRange(0, 1));
        Vec3 radial{std::cos(a), std::sin(a), 0};
        offset = radial * rad * Settings.Radius;
        // The direction opens with the distance from the axis, as a cone's rays do.
        float tilt = half * rad;
        dir = glm::normalize(Vec3(radial.x * std::sin(tilt), radial.y * std::sin(tilt), std::cos(tilt)));
    }
    float speed = RandomRange(Settings.StartSpeedMin, Settings.StartSpeedMax);
    p.Position = offset;
    p.Velocity = dir * speed;
    // World particles take the emitter's pose once, at birth; local ones get it later, in
    // WorldPosition.
    if (Settings.Space == ParticleSpace::World) {
        p.Position = _position + _rotation * offset;
        p.Velocity = _rotation * p.Velocity;
    }
    // A positive lifetime keeps the age ratio in CurrentSize and CurrentColor from dividing by
    // zero.
    p.LifetimeSec = std::max(1e-3f, RandomRange(Settings.StartLifetimeMinSec, Settings.StartLifetimeMaxSec));
    p.StartSize = RandomRange(Settings.StartSizeMin, Settings.StartSizeMax);
    p.StartColor = Settings.StartColor;
    _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dtSec) {
    if (dtSec < 0) dtSec = 0;
    // Age and move the live ones first so particles born this frame start at age 0.
    Vec3 gravity{0, -GRAVITY * Settings.GravityModifier, 0};
    // Local velocities are turned by the emitter's rotation when drawn, so gravity is turned the
    // opposite way first and still pulls along world -y.
    if (Settings.Space == ParticleSpace::Local) gravity = glm::inverse(_rotation) * gravity;
    for (Particle& p : _particles) {
        p.AgeSec += dtSec;
        p.Velocity += gravity * dtSec;
        p.Position += p.Velocity * dtSec;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.AgeSec >= p.LifetimeSec; });

    if (!_playing) return;
    // With a zero duration a looping system would never use up the frame, and the loop below would
    // not end.
    float duration = std::max(1e-3f, Settings.DurationSec);
    float remaining = dtSec;
    // Walk the frame in pieces that end at cycle boundaries, so bursts of every cycle fire exactly once
    // even when one frame spans a loop.
    while (_playing) {
        // With a duration of 5 and the cycle at 4.9, a frame of 0.3 is walked as 0.1 and then 0.2
        // of the next cycle.
        float step = std::min(remaining, duration - _cycleTimeSec);
        float end = _cycleTimeSec + step;
        while (_nextBurst < Settings.Bursts.size() && Settings.Bursts[_nextBurst].TimeSec <= end) {
            Emit(Settings.Bursts[_nextBurst].Count);
            ++_nextBurst;
        }
        _emitCarry += Settings.RateOverTime * step;
        // The fraction is carried over: at rate 10, frames of 0.25 owe 2.5 and emit 2, then owe 3
        // and emit 3.
        int whole = int(_emitCarry);
        _emitCarry -= float(whole);
        Emit(whole);
        _cycleTimeSec = end;
        remaining -= step;
        if (_cycleTimeSec < duration) break;
        if (!Settings.Looping) {
            _playing = false;
            break;
        }
        _cycleTimeSec = 0;
        _nextBurst = 0;
        // When the frame ends exactly on the boundary, the new cycle's bursts at time 0 wait for
        // the next Simulate.
        if (remaining <= 0) break;
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return Settings.Space == ParticleSpace::World ? p.Position : _position + _rotation * p.Position;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.StartSize * Settings.SizeOverLife.Evaluate(p.AgeSec / p.LifetimeSec);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    return p.StartColor * Settings.ColorOverLife.Evaluate(p.AgeSec / p.LifetimeSec);
}

}  // namespace engine
