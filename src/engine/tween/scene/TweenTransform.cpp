/*
 * Builds the transform tweens from one helper that takes a property as a getter and setter pair,
 * so the public functions differ only in the pair they pass. The helper wraps the pair in closures
 * that look up the object and its transform on each call, and gives them to Tween::To with the
 * object as target.
 */
#include "engine/tween/scene/TweenTransform.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

using Getter = Vec3 (Transform::*)() const;
using Setter = void (Transform::*)(const Vec3&);

// A Vec3 tween of one transform property, reading and writing only while the object lives.
TweenHandle TweenProperty(Transform& transform, Getter get, Setter set, Vec3 to, float durationSec) {
    // The closures hold this Ref and not the Transform reference, which would dangle if the object
    // were destroyed before the tween.
    Ref<GameObject> object(&transform.gameObject());
    // Zero only stands in for a dead object's value; the setter then writes nothing either.
    return Tween::To<Vec3>([object, get] { return object ? (object->transform().*get)() : Vec3(0.0f); },
                           [object, set](Vec3 v) {
                               if (GameObject* o = object.Get()) (o->transform().*set)(v);
                           },
                           to, durationSec, TweenTarget(object));
}

}  // namespace

TweenHandle TweenTransform::Move(Transform& transform, Vec3 to, float durationSec) {
    return TweenProperty(transform, &Transform::Position, &Transform::SetPosition, to, durationSec);
}

TweenHandle TweenTransform::LocalMove(Transform& transform, Vec3 to, float durationSec) {
    return TweenProperty(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, to, durationSec);
}

TweenHandle TweenTransform::Scale(Transform& transform, Vec3 to, float durationSec) {
    return TweenProperty(transform, &Transform::LocalScale, &Transform::SetLocalScale, to, durationSec);
}

TweenHandle TweenTransform::Rotate(Transform& transform, Vec3 toEulerDegrees, float durationSec) {
    return TweenProperty(transform, &Transform::EulerAngles, &Transform::SetEulerAngles, toEulerDegrees, durationSec);
}

TweenHandle TweenTransform::LocalRotate(Transform& transform, Vec3 toEulerDegrees, float durationSec) {
    return TweenProperty(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, toEulerDegrees,
                         durationSec);
}

}  // namespace engine
