#pragma once
// One running shake: samples three Perlin tracks (one per axis) at a speed set by its preset, centres
// and scales them by the amplitude and by the envelope at its age. A long event has no end; its envelope
// is sampled at a random early age every frame, which keeps it rough.
#include <memory>

#include "camera/ShakePreset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class ShakeEvent {
public:
    static constexpr float NOISE_OFFSET_RANGE = 32.0f;  // noise tracks start at a random place in 0..32
    static constexpr float LONG_AGE_MIN = 0.01f;        // the long shake's envelope age is drawn from here
    static constexpr float LONG_AGE_MAX = 0.3f;

    // A missing preset gives an empty event: it never shakes and is not alive.
    explicit ShakeEvent(std::shared_ptr<const ShakePreset> preset, bool isLong = false,
                        engine::GameObject* shakedObject = nullptr);

    engine::Vec3 Noise{0.0f};  // the offset computed by the last Update
    bool IsLong = false;
    engine::Ref<engine::GameObject> ShakedTransform;  // shaken directly; empty: the common camera shake

    // One frame: the frame's game time (the Time() form reads it from the engine).
    void Update();
    void Update(float dt);
    // Writes Noise into t: local position (angles zeroed) or local angles (position zeroed).
    void ShakeTransform(engine::Transform& t) const;
    void ShakeInnerTransform() const;
    bool IsAlive() const { return _timeRemaining > 0.0f; }
    float GetAgePercent() const;
    ShakePreset::Target Target() const;
    bool Empty() const { return !_shakePreset; }

private:
    float _duration = 0.0f;
    float _timeRemaining = 0.0f;
    std::shared_ptr<const ShakePreset> _shakePreset;
    engine::Vec3 _noiseOffset{0.0f};  // per-axis sampling positions along the noise
};

}  // namespace Quorlin::Dunmarrow
