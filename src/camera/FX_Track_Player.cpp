#include "camera/FX_Track_Player.h"

#include "engine/core/Engine.h"

namespace Quorlin::Dunmarrow {

void FX_Track_Player::OnCreate() {
    if (!_target && engine::Engine::HasCurrent()) _target = engine::Engine::Current().FindWithTag("Player");
    _myTransform = &transform();
}

void FX_Track_Player::OnFrame() {
    if (_target && _myTransform) _myTransform->SetPosition(_target->transform().Position());
}

}  // namespace Quorlin::Dunmarrow
