#pragma once
// One kind of procedural shake (configuration asset): what it drives, how strong and fast its noise is,
// how long it lives and the envelope over its life. Templates give it inline or by resource path
// (kind "ShakePreset").
#include "engine/anim/AnimationCurve.h"

namespace Quorlin::Dunmarrow {

class ShakePreset {
public:
    enum class Target : int { Position = 0, Rotation = 1 };

    // Rises steeply to full strength at 20 % of the life and falls to nothing at its end.
    static engine::AnimationCurve DefaultBlendOverLifetime();

    Target target = Target::Position;
    float amplitude = 1.0f;  // peak offset before the envelope (world units or degrees)
    float frequency = 1.0f;  // noise samples advance this much per second
    float duration = 1.0f;   // seconds the event lives
    engine::AnimationCurve blendOverLifetime = DefaultBlendOverLifetime();  // envelope over age 0..1

    void Init(float amplitude, float frequency, float duration, engine::AnimationCurve blendOverLifetime,
              Target target);
};

}  // namespace Quorlin::Dunmarrow
