/*
 * Queues short shakes and, after each frame's updates, turns them into one pose for a common
 * transform. Each request for a short shake ends in the two-argument AddShakeEvent, which fills
 * the list that OnAfterFrame ages, sums and empties. The long shake takes another path: OnAwake
 * builds its single event, ActivateLongShake and DeactivateLongShake flip a flag, and while that
 * flag is up OnAfterFrame returns before it reaches the list. Both paths overwrite the common
 * transform outright, so they never blend.
 */
#include "camera/ShakeCameraController.h"

#include "camera/CameraFieldNames.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"

namespace Quorlin::Dunmarrow {

// The hold flag and the long preset are read here, so both must be set before the object wakes.
void ShakeCameraController::OnAwake() {
    if (EnabledShakeWhenHold) _longShakeEvent.emplace(_longShakePreset, true);
}

engine::Transform& ShakeCameraController::GetTransformForCommonShake() {
    return _transformForCommonShake ? _transformForCommonShake->transform() : transform();
}

void ShakeCameraController::IncrementShake() {
    if (_incrementShakeActive) AddShakeEvent(_incrementShakePreset);
}

void ShakeCameraController::FailureShake() {
    if (_failShakeActive) AddShakeEvent(_failShakePreset);
}

// A null target gives an event without an object of its own, which then joins the common shake.
void ShakeCameraController::TargetObjectShake(engine::GameObject* targetObject) {
    if (_targetObjectShakeActive) AddShakeEvent(_targetObjectShakePreset, targetObject);
}

void ShakeCameraController::AddShakeEvent(std::shared_ptr<const ShakePreset> data) {
    AddShakeEvent(std::move(data), nullptr);
}

void ShakeCameraController::AddShakeEvent(std::shared_ptr<const ShakePreset> data, engine::GameObject* targetObject) {
    // An unset preset is ignored here, so the callers above need not test their preset fields.
    if (!data) return;
    if (!_shakeEvents) _shakeEvents.emplace();
    _shakeEvents->emplace_back(std::move(data), false, targetObject);
}

void ShakeCameraController::AddShakeEvent(float amplitude, float frequency, float duration,
                                          engine::AnimationCurve blendOverLifetime, ShakePreset::Target target) {
    auto preset = std::make_shared<ShakePreset>();
    preset->Init(amplitude, frequency, duration, std::move(blendOverLifetime), target);
    AddShakeEvent(std::move(preset));
}

void ShakeCameraController::ActivateLongShake() {
    if (EnabledShakeWhenHold) _longShakeActive = true;
}

// Once the flag is down nothing writes the transform unless short events are waiting, so the last
// long-shake offset has to be cleared here.
void ShakeCameraController::DeactivateLongShake() {
    if (!EnabledShakeWhenHold) return;
    _longShakeActive = false;
    engine::Transform& t = GetTransformForCommonShake();
    t.SetLocalPosition(engine::Vec3(0.0f));
    t.SetLocalRotation(engine::math::Identity());
}

void ShakeCameraController::OnAfterFrame() {
    const float dt = engine::Time::deltaTime();
    if (EnabledShakeWhenHold && _longShakeActive) {
        // Short events wait (neither age nor apply) while the long shake runs.
        if (_longShakeEvent) {
            // The long event's remaining time runs down too, but IsAlive is not asked here, so it
            // lasts until it is deactivated.
            _longShakeEvent->Update(dt);
            _longShakeEvent->ShakeTransform(GetTransformForCommonShake());
        }
        return;
    }
    if (!EnabledShakeEvents || !_shakeEvents || _shakeEvents->empty()) return;
    engine::Vec3 p(0.0f), r(0.0f);
    std::vector<ShakeEvent>& events = *_shakeEvents;
    // Runs backwards so that erasing skips no event: with three events, removing index 1 moves the
    // last one down to 1, which is already done, and the loop goes on to 0.
    for (size_t i = events.size(); i-- > 0;) {
        ShakeEvent& e = events[i];
        e.Update(dt);
        // An event made for its own object never joins the common sum, even once that object is gone.
        if (e.ShakedTransform.Raw()) e.ShakeInnerTransform();
        else if (e.Target() == ShakePreset::Target::Rotation) r += e.Noise;
        else p += e.Noise;
        // It still counted this frame; removed once its time is out.
        if (!e.IsAlive()) events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Also written when the events all shook their own objects; the sums are then zero. Once the
    // list is empty this is no longer reached, so the transform stays where the last sum put it.
    engine::Transform& t = GetTransformForCommonShake();
    t.SetLocalPosition(p);
    t.SetLocalEulerAngles(r);
}

void ShakeCameraController::RegisterType() {
    engine::Register<ShakeCameraController>("ShakeCameraController")
        .Base<engine::Component>()
        .Field("EnabledShakeEvents", &ShakeCameraController::EnabledShakeEvents)
        .Field("_failShakePreset", &ShakeCameraController::_failShakePreset)
        .Field("_failShakeActive", &ShakeCameraController::_failShakeActive)
        .Field("_incrementShakePreset", &ShakeCameraController::_incrementShakePreset)
        .Field("_incrementShakeActive", &ShakeCameraController::_incrementShakeActive)
        .Field("_targetObjectShakePreset", &ShakeCameraController::_targetObjectShakePreset)
        .Field("_targetObjectShakeActive", &ShakeCameraController::_targetObjectShakeActive)
        .Field("EnabledShakeWhenHold", &ShakeCameraController::EnabledShakeWhenHold)
        .Field("_longShakePreset", &ShakeCameraController::_longShakePreset)
        .Field("_transformForCommonShake", &ShakeCameraController::_transformForCommonShake)
        .Method("IncrementShake", &ShakeCameraController::IncrementShake)
        .Method("FailureShake", &ShakeCameraController::FailureShake)
        .Method("ActivateLongShake", &ShakeCameraController::ActivateLongShake)
        .Method("DeactivateLongShake", &ShakeCameraController::DeactivateLongShake);
}

}  // namespace Quorlin::Dunmarrow
