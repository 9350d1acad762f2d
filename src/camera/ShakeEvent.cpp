/*
 * Computes one shake's offset per update and writes it to a transform. Update has to run before
 * ShakeTransform or ShakeInnerTransform, since these only apply the Noise it left; a caller may
 * also read Noise and add it to a sum of its own.
 */
#include "camera/ShakeEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/vcam/Perlin.h"

namespace Quorlin::Dunmarrow {

ShakeEvent::ShakeEvent(std::shared_ptr<const ShakePreset> preset, bool isLong, engine::GameObject* shakedObject)
    : IsLong(isLong), ShakedTransform(shakedObject), _shakePreset(std::move(preset)) {
    if (!_shakePreset) return;
    _duration = _timeRemaining = _shakePreset->duration;
    // Random starting places keep events that begin together from moving in step.
    for (int i = 0; i < 3; ++i) _noiseOffset[i] = engine::Random::Range(0.0f, NOISE_OFFSET_RANGE);
}

void ShakeEvent::Update() { Update(engine::Engine::HasCurrent() ? engine::Time::deltaTime() : 0.0f); }

void ShakeEvent::Update(float dt) {
    if (!_shakePreset) return;
    const ShakePreset& p = *_shakePreset;
    _timeRemaining -= dt;
    _noiseOffset += engine::Vec3(dt * p.frequency);
    // Fold the tracks into the noise's period so hours of a long shake keep float precision.
    for (int i = 0; i < 3; ++i)
        if (_noiseOffset[i] > static_cast<float>(engine::Perlin::PERIOD))
            _noiseOffset[i] -= static_cast<float>(engine::Perlin::PERIOD);
    // The second coordinate differs per axis, so equal offsets still sample different tracks.
    Noise = engine::Vec3(engine::Perlin::Noise01(_noiseOffset.x, 0.0f), engine::Perlin::Noise01(_noiseOffset.y, 1.0f),
                         engine::Perlin::Noise01(_noiseOffset.z, 2.0f));
    // Centring comes before scaling: a sample of 0.75 at amplitude 4 gives (0.75 - 0.5) * 4 = 1,
    // and a sample of 0.5 gives no offset.
    Noise -= engine::Vec3(0.5f);
    Noise *= p.amplitude;
    const float age = IsLong ? engine::Random::Range(LONG_AGE_MIN, LONG_AGE_MAX) : GetAgePercent();
    Noise *= p.blendOverLifetime.Evaluate(age);
}

float ShakeEvent::GetAgePercent() const {
    // A preset of no length is over at once; its age is complete rather than a division by zero.
    if (!(_duration > 0.0f)) return 1.0f;
    // Not clamped: a 0.5 s event that is 0.01 s past its end has age 1.02, and the envelope is
    // evaluated there on its final frame.
    return 1.0f - _timeRemaining / _duration;
}

ShakePreset::Target ShakeEvent::Target() const {
    return _shakePreset ? _shakePreset->target : ShakePreset::Target::Position;
}

void ShakeEvent::ShakeTransform(engine::Transform& t) const {
    if (Target() == ShakePreset::Target::Position) {
        t.SetLocalPosition(Noise);
        t.SetLocalRotation(engine::math::Identity());
    } else {
        t.SetLocalPosition(engine::Vec3(0.0f));
        t.SetLocalEulerAngles(Noise);
    }
}

void ShakeEvent::ShakeInnerTransform() const {
    if (engine::GameObject* o = ShakedTransform.Get()) ShakeTransform(o->transform());
}

}  // namespace Quorlin::Dunmarrow
