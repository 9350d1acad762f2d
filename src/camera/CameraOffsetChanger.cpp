/*
 * Turns pointer presses and releases into tweens of one stored offset, which WriteOffset copies to
 * the target camera. A press pulls back to OffsetMove; a release starts a swing whose completion
 * starts the delayed return. Each new offset tween kills the one before it and begins at the
 * stored offset, so motion continues from where it stood. Damping runs apart from this with its
 * own tween and its own current value, and does not depend on UseYOffset.
 */
#include "camera/CameraOffsetChanger.h"

#include <cmath>

#include "camera/CameraFieldNames.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"
#include "frame/RunningGame.h"

namespace Quorlin::Dunmarrow {

using engine::Vec3;

namespace {

bool PlayIsOver() { return Casual::SDK::RunningGame::IsGameOver(); }

// One axis of the release swing: nothing inside the dead zone, else the full size on the stick's side.
float Swing(float axis, float deadZone, float size) {
    // With a dead zone of 0.1 and a size of 2, an axis of 0.05 gives 0, -0.4 gives -2 and 0.1
    // gives 2. How far the stick is pushed beyond the dead zone does not matter.
    if (std::fabs(axis) < deadZone) return 0.0f;
    return axis < 0.0f ? -size : size;
}

}  // namespace

engine::VirtualCameraComponent* CameraOffsetChanger::OffsetTarget() const {
    return CameraOffset ? CameraOffset.Get() : VirtualCamera.Get();
}

void CameraOffsetChanger::OnStart() {
    if (!Joystick && engine::Engine::HasCurrent())
        Joystick = engine::Engine::Current().FindObjectOfType<engine::FloatingJoystick>(true);
    _framingTransposer = VirtualCamera;
    // Applies the play damping at once and records it as the value from which the first damping
    // fade starts.
    ONFramingTransposerUpdate(FramingTransposerDumping);
    // Take over the offset the camera already has; otherwise the first tween would start from zero
    // and the view would jump.
    if (UseYOffset)
        if (engine::VirtualCameraComponent* cam = OffsetTarget()) _offset = cam->Offset;
}

const OffsetSettings& CameraOffsetChanger::Selected() {
    // The sign is tested first because the cast to size_t would turn a negative index into a huge
    // one.
    if (DEV_attackType >= 0 && DEV_attackType < static_cast<int>(OffsetSettings.size()))
        return OffsetSettings[static_cast<size_t>(DEV_attackType)];
    // A missing entry would index past the list; film with the code defaults and say so once.
    if (!_reportedBadIndex) {
        _reportedBadIndex = true;
        engine::Log::Error("CameraOffsetChanger on '" + gameObject().name() + "': DEV_attackType " +
                           std::to_string(DEV_attackType) + " names no OffsetSettings entry (" +
                           std::to_string(OffsetSettings.size()) + " given); using the defaults");
    }
    // Static, because the caller gets a reference. The type is qualified because the member list
    // OffsetSettings hides the struct's name inside this class.
    static const Dunmarrow::OffsetSettings defaults;
    return defaults;
}

float CameraOffsetChanger::ReturnZ() const {
    // Read at the moment of the call. Release calls it from the completion callbacks, so the
    // choice reflects the thumb at the end of the swing and not at the lift.
    const bool held = engine::Engine::HasCurrent() && engine::Engine::Current().Input().PointerHeld();
    return held ? OffsetMove : DefaultOffset;
}

void CameraOffsetChanger::OnFrame() {
    if (!UseYOffset || PlayIsOver()) return;
    const engine::Input& input = engine::Engine::Current().Input();
    // Sampled only while held, so Release works with the last steering direction before the lift,
    // whatever the stick reports afterwards.
    if (input.PointerHeld() && Joystick) _input = Joystick->Direction();
    // A press during a running tween starts no pull-back and lets the motion go on. If it comes
    // during the swing and is still held at its end, ReturnZ sends the camera to OffsetMove.
    if (input.PointerDown() && !_tween.IsActive()) {
        if (UseOffsetXZ) {
            _currentTargetVector3 = Vec3(0.0f, 0.0f, OffsetMove);
            SetOffset(_currentTargetVector3);
        } else {
            SetOffset(OffsetMove);
        }
    }
    // Handled after the press, so when both fall in one frame the swing replaces the pull-back
    // just started.
    if (input.PointerUp()) Release();
}

void CameraOffsetChanger::Release() {
    // A copy, because the completion callback uses it later: changing DEV_attackType or the list
    // during the swing does not alter the return that belongs to it.
    const Dunmarrow::OffsetSettings settings = Selected();
    _currentTarget = settings.OffsetAttack;
    // Stop the old tween before starting another, since both would write the same offset.
    _tween.Kill();
    if (UseOffsetXZ) {
        // With FloatError 0.1 and OffsetXZ 2, a stick at (0.5, -0.05) gives a target of x 2, y 0
        // and z OffsetAttack. The stick's y drives the offset's y, not its depth.
        _currentTargetVector3 =
            Vec3(Swing(_input.x, FloatError, OffsetXZ), Swing(_input.y, FloatError, OffsetXZ), settings.OffsetAttack);
        _tween = engine::Tween::Value<Vec3>(
            _offset, _currentTargetVector3, settings.Duration, [this](Vec3 v) { ONVirtualUpdate(v); }, *this);
        // The swing has no successor until it completes; the return is started here, with its own
        // delay and duration, and takes x and y back to zero.
        _tween.OnComplete([this, settings] {
            _currentTargetVector3 = Vec3(0.0f, 0.0f, ReturnZ());
            SetOffset(_currentTargetVector3, settings.DelayAfterAttack, settings.DurationAfterAttack);
        });
    } else {
        // Only z is tweened in this mode, so x and y keep the values read from the camera at
        // start.
        _tween = engine::Tween::Value<float>(
            _offset.z, _currentTarget, settings.Duration, [this](float v) { ONVirtualUpdate(v); }, *this);
        _tween.OnComplete(
            [this, settings] { SetOffset(ReturnZ(), settings.DelayAfterAttack, settings.DurationAfterAttack); });
    }
}

// Without explicit times the move starts at once and lasts the Duration of the selected settings.
void CameraOffsetChanger::SetOffset(float targetValue) { SetOffset(targetValue, 0.0f, Selected().Duration); }

void CameraOffsetChanger::SetOffset(float targetValue, float delayAfterAttack, float durationAfterAttack) {
    if (!UseYOffset) return;
    _currentTarget = targetValue;
    _tween.Kill();
    // The tween starts from the offset held now, so an interrupted swing carries on smoothly.
    _tween = engine::Tween::Value<float>(
        _offset.z, targetValue, durationAfterAttack, [this](float v) { ONVirtualUpdate(v); }, *this);
    if (delayAfterAttack > 0.0f) _tween.SetDelay(delayAfterAttack);
}

void CameraOffsetChanger::SetOffset(Vec3 targetValue) { SetOffset(targetValue, 0.0f, Selected().Duration); }

void CameraOffsetChanger::SetOffset(Vec3 targetValue, float delayAfterAttack, float durationAfterAttack) {
    if (!UseYOffset) return;
    _currentTargetVector3 = targetValue;
    _tween.Kill();
    _tween = engine::Tween::Value<Vec3>(
        _offset, targetValue, durationAfterAttack, [this](Vec3 v) { ONVirtualUpdate(v); }, *this);
    if (delayAfterAttack > 0.0f) _tween.SetDelay(delayAfterAttack);
}

void CameraOffsetChanger::ONVirtualUpdate(float value) {
    // Checked on every tween step as well, so clearing UseYOffset during a tween freezes the
    // camera at the last offset written.
    if (!UseYOffset) return;
    _offset.z = value;
    WriteOffset();
}

void CameraOffsetChanger::ONVirtualUpdate(Vec3 value) {
    if (!UseYOffset) return;
    _offset = value;
    WriteOffset();
}

void CameraOffsetChanger::WriteOffset() {
    if (engine::VirtualCameraComponent* cam = OffsetTarget()) cam->Offset = _offset;
}

void CameraOffsetChanger::StartDumpingTween(float to, float durationSec) {
    // The new fade starts from the present value, so reversing a half-finished one does not jump.
    // Its duration is fixed: going from 1.2 back to 2 takes as long as going from 0 to 2.
    _dumpingTween.Kill();
    _dumpingTween = engine::Tween::Value<float>(
        _currentFramingTransposerDumping, to, durationSec, [this](float v) { ONFramingTransposerUpdate(v); }, *this);
}

void CameraOffsetChanger::SetZeroDumping() { StartDumpingTween(0.0f, ZERO_DUMPING_SEC); }

void CameraOffsetChanger::SetDefaultDumping() { StartDumpingTween(FramingTransposerDumping, DEFAULT_DUMPING_SEC); }

void CameraOffsetChanger::ONFramingTransposerUpdate(float value) {
    // Recorded even without a camera, so CurrentDumping and the next fade still have a value to go
    // by.
    _currentFramingTransposerDumping = value;
    if (engine::VirtualCameraComponent* cam = _framingTransposer.Get()) {
        cam->XDamping = value;
        cam->YDamping = value;
        cam->ZDamping = value;
    }
}

void CameraOffsetChanger::RegisterType() {
    // SetOffset is overloaded, so its entry needs the cast to select the one-float form; the bare
    // member name would be ambiguous.
    engine::Register<CameraOffsetChanger>("CameraOffsetChanger")
        .Base<engine::Component>()
        .Field("UseYOffset", &CameraOffsetChanger::UseYOffset)
        .Field("CameraOffset", &CameraOffsetChanger::CameraOffset)
        .Field("VirtualCamera", &CameraOffsetChanger::VirtualCamera)
        .Field("Joystick", &CameraOffsetChanger::Joystick)
        .Field("OffsetSettings", &CameraOffsetChanger::OffsetSettings)
        .Field("DEV_attackType", &CameraOffsetChanger::DEV_attackType)
        .Field("DefaultOffset", &CameraOffsetChanger::DefaultOffset)
        .Field("UseOffsetXZ", &CameraOffsetChanger::UseOffsetXZ)
        .Field("OffsetMove", &CameraOffsetChanger::OffsetMove)
        .Field("OffsetXZ", &CameraOffsetChanger::OffsetXZ)
        .Field("FloatError", &CameraOffsetChanger::FloatError)
        .Field("FramingTransposerDumping", &CameraOffsetChanger::FramingTransposerDumping)
        .Method("SetDefaultDumping", &CameraOffsetChanger::SetDefaultDumping)
        .Method("SetZeroDumping", &CameraOffsetChanger::SetZeroDumping)
        .Method("Jump", &CameraOffsetChanger::Jump)
        .Method("SetOffset", static_cast<void (CameraOffsetChanger::*)(float)>(&CameraOffsetChanger::SetOffset));
}

}  // namespace Quorlin::Dunmarrow
