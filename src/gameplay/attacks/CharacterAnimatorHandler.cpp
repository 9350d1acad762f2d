/*
 * Holds back the end of an attack: the end event starts a routine that waits AttackEndDelay
 * seconds and then invokes OnAttack(true), while one flag keeps a second routine from starting.
 */
#include "gameplay/attacks/CharacterAnimatorHandler.h"

#include "engine/assets/Fields.h"
#include "engine/physics/scene/LayerMask.h"
namespace Quorlin::Dunmarrow {

void CharacterAnimatorHandler::AttackEnd_AnimEvent() {
    if (_attackEndDelayedRoutineRunning) return;
    StartRoutine(AttackEndDelayed());
}

engine::Routine CharacterAnimatorHandler::AttackEndDelayed() {
    _attackEndDelayedRoutineRunning = true;
    co_await engine::Wait{AttackEndDelay};
    OnAttack.Invoke(true);
    // Cleared only after the listeners have returned, so an end event raised from inside
    // OnAttack(true) is still ignored.
    _attackEndDelayedRoutineRunning = false;
}

void CharacterAnimatorHandler::RegisterType() {
    engine::Register<CharacterAnimatorHandler>("CharacterAnimatorHandler")
        .Field("AttackEndDelay", &CharacterAnimatorHandler::AttackEndDelay)
        .Method("AttackStart_AnimEvent", &CharacterAnimatorHandler::AttackStart_AnimEvent)
        .Method("AttackEffectRun_AnimEvent", &CharacterAnimatorHandler::AttackEffectRun_AnimEvent)
        .Method("AttackEnd_AnimEvent", &CharacterAnimatorHandler::AttackEnd_AnimEvent);
}

}  // namespace Quorlin::Dunmarrow
