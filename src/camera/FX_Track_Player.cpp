/*
 * Copies the target's position to its own object each frame. The lookup by tag happens once, at
 * creation, so a player that appears later is not picked up; without a target the effect stays
 * where it is.
 */
#include "camera/FX_Track_Player.h"

#include "camera/CameraFieldNames.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"

namespace Quorlin::Dunmarrow {

void FX_Track_Player::OnCreate() {
    if (!_target && engine::Engine::HasCurrent()) _target = engine::Engine::Current().FindWithTag("Player");
    _myTransform = &transform();
}

void FX_Track_Player::OnFrame() {
    if (_target && _myTransform) _myTransform->SetPosition(_target->transform().Position());
}

void FX_Track_Player::RegisterType() {
    engine::Register<FX_Track_Player>("FX_Track_Player")
        .Base<engine::Component>()
        .Field("_target", &FX_Track_Player::_target);
}

}  // namespace Quorlin::Dunmarrow
