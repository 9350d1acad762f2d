#pragma once
// The game's own procedural shakes (scene singleton). Short events from presets add up on a common
// transform (position and rotation noise summed) or shake an object of their own; a long shake replaces
// them while it is switched on. Everything is applied after the frame's updates.
//
// The common transform's local position and angles are set outright each frame a shake runs, so give it
// an object nothing else moves (a child between the rig and what it carries), not a camera the brain
// places.
#include <memory>
#include <optional>
#include <vector>

#include "camera/ShakeEvent.h"
#include "camera/ShakePreset.h"
#include "engine/core/Ref.h"
#include "frame/GenericMBSingletone.h"

namespace Quorlin::Dunmarrow {

class ShakeCameraController : public AppSDK::Core::GenericMBSingletone<ShakeCameraController> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    bool EnabledShakeEvents = false;  // short events are processed
    std::shared_ptr<const ShakePreset> _failShakePreset;
    bool _failShakeActive = false;
    std::shared_ptr<const ShakePreset> _incrementShakePreset;
    bool _incrementShakeActive = false;
    std::shared_ptr<const ShakePreset> _targetObjectShakePreset;
    bool _targetObjectShakeActive = false;
    bool EnabledShakeWhenHold = false;  // the long shake exists
    std::shared_ptr<const ShakePreset> _longShakePreset;
    engine::Ref<engine::GameObject> _transformForCommonShake;  // empty: the controller's own object

    void OnAwake() override;
    void OnAfterFrame() override;

    void IncrementShake();
    void FailureShake();
    void TargetObjectShake(engine::GameObject* targetObject);
    void AddShakeEvent(std::shared_ptr<const ShakePreset> data);
    void AddShakeEvent(std::shared_ptr<const ShakePreset> data, engine::GameObject* targetObject);
    void AddShakeEvent(float amplitude, float frequency, float duration, engine::AnimationCurve blendOverLifetime,
                       ShakePreset::Target target);
    void ActivateLongShake();
    void DeactivateLongShake();
    engine::Transform& GetTransformForCommonShake();

    bool LongShakeActive() const { return _longShakeActive; }
    size_t WaitingEvents() const { return _shakeEvents ? _shakeEvents->size() : 0; }

private:
    bool _longShakeActive = false;
    std::optional<std::vector<ShakeEvent>> _shakeEvents;  // created on first use
    std::optional<ShakeEvent> _longShakeEvent;
};

}  // namespace Quorlin::Dunmarrow
