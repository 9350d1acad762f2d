#include "camera/IndependentImpulseListener.h"

#include "camera/CameraFieldNames.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/vcam/VcamMath.h"
#include "engine/vcam/scene/ImpulseSystem.h"

namespace Quorlin::Dunmarrow {

namespace {
bool IsIdentity(const engine::Quat& q) { return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

// Whether anything shakes: until something does, a listener with no impulse to take back has nothing to
// do after the frame. One function for every listener, so a field of them asks once.
bool ImpulsesLive() {
    engine::ImpulseSystem* system = engine::ImpulseSystem::Current();
    return system && system->Manager().ActiveCount() > 0;
}
}  // namespace

void IndependentImpulseListener::OnEnable() {
    impulsePosLastFrame = engine::Vec3(0.0f);
    impulseRotLastFrame = engine::math::Identity();
    _position = transform().Position();
    _written = _position;
    _settled = false;
}

void IndependentImpulseListener::TakeExternalMove() {
    const engine::Vec3 now = transform().Position();
    const engine::Vec3 moved = now - _written;
    if (glm::dot(moved, moved) > EXTERNAL_MOVE_EPSILON * EXTERNAL_MOVE_EPSILON) _position += moved;
}

void IndependentImpulseListener::Draw() {
    _correctedPosition = _position;
    if (_correctedPosition.y < MinY) _correctedPosition.y = MinY;
    if (_correctedPosition != transform().Position()) transform().SetPosition(_correctedPosition);
    _written = transform().Position();
}

void IndependentImpulseListener::Rest() {
    // Until the object moves or the floor changes, the next passes would return at once: the engine
    // passes over them. An impulse taken (OnAfterFrame) or an enable wakes the pass too.
    engine::HookWake wake;
    wake.transformMoves = true;
    wake.value = &MinY;
    ParkHook(engine::HOOK_FRAME, wake);
}

void IndependentImpulseListener::OnFrame() {
    // Unmoved since the last pass and no impulse to take back: the pass would find nothing to do.
    if (_settled && IsIdentity(impulseRotLastFrame) && impulsePosLastFrame == engine::Vec3(0.0f) &&
        transform().Version() == _settledVersion && MinY == _settledMinY) {
        Rest();
        return;
    }
    TakeExternalMove();
    _position -= impulsePosLastFrame;
    impulsePosLastFrame = engine::Vec3(0.0f);
    Draw();
    if (!IsIdentity(impulseRotLastFrame)) {
        transform().SetRotation(transform().Rotation() * glm::inverse(impulseRotLastFrame));
        impulseRotLastFrame = engine::math::Identity();
        transform().Position();  // clean: the next change moves the version
    }
    _settled = true;
    _settledVersion = transform().Version();
    _settledMinY = MinY;
    Rest();
}

void IndependentImpulseListener::OnAfterFrame() {
    engine::ImpulseSystem* system = engine::ImpulseSystem::Current();
    engine::Vec3 pos(0.0f);
    engine::Quat rot = engine::math::Identity();
    // Most frames nothing is shaking: skip the query and leave the object to its other movers, and
    // sleep until something shakes (with no impulse held, the calls till then would change nothing).
    if (!system || system->Manager().ActiveCount() == 0) {
        impulsePosLastFrame = engine::Vec3(0.0f);
        impulseRotLastFrame = engine::math::Identity();
        engine::HookWake wake;
        wake.gate = &ImpulsesLive;
        ParkHook(engine::HOOK_AFTER_FRAME, wake);
        return;
    }
    if (!system->Manager().GetImpulseAt(transform().Position(), Use2DDistance, ChannelMask, pos, rot)) {
        impulsePosLastFrame = engine::Vec3(0.0f);
        impulseRotLastFrame = engine::math::Identity();
        return;
    }
    WakeHook(engine::HOOK_FRAME);  // an impulse to take back next frame
    TakeExternalMove();
    impulsePosLastFrame = pos * Gain;
    // The received turn, scaled by the gain in the reversed sense (an unclamped slerp from identity by -Gain).
    impulseRotLastFrame = engine::vcam::ScaleRotation(rot, -Gain);
    _position += impulsePosLastFrame;
    Draw();
    transform().SetRotation(transform().Rotation() * impulseRotLastFrame);
}

void IndependentImpulseListener::RegisterType() {
    engine::Register<IndependentImpulseListener>("IndependentImpulseListener")
        .Base<engine::ImpulseListenerComponent>()
        .Field("MinY", &IndependentImpulseListener::MinY)
        .Field("m_ChannelMask", &IndependentImpulseListener::ChannelMask)
        .Field("m_Gain", &IndependentImpulseListener::Gain)
        .Field("m_Use2DDistance", &IndependentImpulseListener::Use2DDistance);
}

}  // namespace Quorlin::Dunmarrow
