#pragma once
// Tweens of a scene object's transform. Each tween holds the object through a Ref and is targeted at it,
// so destroying the object ends the tween silently (no write, no callback), and Tween::Kill(object)
// finds it. Start values are read when the tween starts (after any delay).
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

class TweenTransform {
public:
    TweenTransform() = delete;

    // World position.
    static TweenHandle Move(Transform& transform, Vec3 to, float durationSec);
    static TweenHandle LocalMove(Transform& transform, Vec3 to, float durationSec);
    static TweenHandle Scale(Transform& transform, Vec3 to, float durationSec);
    // Euler degrees (world, then local), interpolated component by component from the start angles as
    // the transform reports them (each in [0, 360)), so a turn takes the path the numbers describe.
    static TweenHandle Rotate(Transform& transform, Vec3 toEulerDegrees, float durationSec);
    static TweenHandle LocalRotate(Transform& transform, Vec3 toEulerDegrees, float durationSec);
};

}  // namespace engine
