#include "gameplay/attacks/CharacterAnimatorHandler.h"

namespace Quorlin::Dunmarrow {

void CharacterAnimatorHandler::AttackEnd_AnimEvent() {
    if (_attackEndDelayedRoutineRunning) return;
    StartRoutine(AttackEndDelayed());
}

engine::Routine CharacterAnimatorHandler::AttackEndDelayed() {
    _attackEndDelayedRoutineRunning = true;
    co_await engine::Wait{AttackEndDelay};
    OnAttack.Invoke(true);
    _attackEndDelayedRoutineRunning = false;
}

}  // namespace Quorlin::Dunmarrow
