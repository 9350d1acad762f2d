#pragma once
// Breathes the main virtual camera around the thumb's charge-and-release cycle: while the thumb is down
// the camera eases back to OffsetMove; when it lifts (the moment the attack fires) it swings further back
// and sideways towards where the fighter was steered, holds, then returns to rest (or to the pulled-back
// offset when the thumb is already down again). It is the only writer of the camera's offset.
// It also fades the framing damping in at level start and out at level end, so the level-end
// animations are filmed without lag.
#include <vector>

#include "camera/OffsetSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class FloatingJoystick;
class VirtualCameraComponent;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class CameraOffsetChanger : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float ZERO_DUMPING_SEC = 1.0f;      // fade-out of the damping at level end
    static constexpr float DEFAULT_DUMPING_SEC = 0.15f;  // fade-in at level start

    bool UseYOffset = false;  // master switch: when false the offset is never touched
    // The camera whose offset is written; empty: the VirtualCamera's own.
    engine::Ref<engine::VirtualCameraComponent> CameraOffset;
    engine::Ref<engine::VirtualCameraComponent> VirtualCamera;  // the main virtual camera (its damping)
    // Steering source; empty: the scene's floating joystick, found when the component starts.
    engine::Ref<engine::FloatingJoystick> Joystick;
    std::vector<Dunmarrow::OffsetSettings> OffsetSettings;  // one entry per attack kind
    int DEV_attackType = 0;                                 // index into OffsetSettings for every lookup
    float DefaultOffset = 0.0f;                             // rest value of the offset's z
    bool UseOffsetXZ = true;                                // tween a 3-vector with a sideways swing, else z only
    float OffsetMove = -2.0f;                               // offset z while the thumb is down
    float OffsetXZ = 2.0f;                                  // size of the sideways swing on x and on y
    float FloatError = 0.1f;                                // stick axes below this give no swing on that axis
    float FramingTransposerDumping = 2.0f;                  // damping in play (seconds, every axis)

    void OnStart() override;
    void OnFrame() override;

    void SetOffset(float targetValue);
    void SetOffset(float targetValue, float delayAfterAttack, float durationAfterAttack);
    void SetOffset(engine::Vec3 targetValue);
    void SetOffset(engine::Vec3 targetValue, float delayAfterAttack, float durationAfterAttack);
    void SetDefaultDumping();
    void SetZeroDumping();
    // The camera keeps its framing through jumps; the mode is only recorded, so the jumper can tell it
    // and others can see that a flight is being filmed.
    void Jump(bool jump) { _jumpMode = jump; }
    bool InJumpMode() const { return _jumpMode; }

    void ONVirtualUpdate(float value);
    void ONVirtualUpdate(engine::Vec3 value);
    void ONFramingTransposerUpdate(float value);

    engine::Vec3 CurrentOffset() const { return _offset; }
    float CurrentDumping() const { return _currentFramingTransposerDumping; }
    bool IsTweening() const { return _tween.IsActive(); }

private:
    // The selected settings; the code defaults when DEV_attackType names no entry.
    const Dunmarrow::OffsetSettings& Selected();
    void Release();
    // Where the offset returns after a swing: pulled back while the thumb is down, else rest.
    float ReturnZ() const;
    engine::VirtualCameraComponent* OffsetTarget() const;
    void WriteOffset();
    void StartDumpingTween(float to, float durationSec);

    engine::Vec3 _offset{0.0f};  // the offset last written to the camera
    float _currentTarget = 0.0f;
    engine::Vec3 _currentTargetVector3{0.0f};
    engine::Vec2 _input{0.0f};   // stick direction last sampled while the thumb was down
    engine::TweenHandle _tween;  // the one running offset tween
    engine::Ref<engine::VirtualCameraComponent> _framingTransposer;
    float _currentFramingTransposerDumping = 0.0f;
    engine::TweenHandle _dumpingTween;
    bool _reportedBadIndex = false;
    bool _jumpMode = false;  // between the jumper's Jump(true) and Jump(false)  // the bad DEV_attackType is logged
                             // once, not every frame
};

}  // namespace Quorlin::Dunmarrow
