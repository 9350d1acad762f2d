#pragma once
// Receives the attack clip's animation events on the fighter's animated body and turns them into the
// attack cycle's events: start (OnAttack(false): the fighter stops), effect frame (OnAttackEffectRun:
// the attack kind runs) and end (OnAttack(true) AttackEndDelay seconds after the end event: the fighter
// is freed). A second end event during that wait is ignored.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Quorlin::Dunmarrow {

class CharacterAnimatorHandler : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float AttackEndDelay = 0.2f;   // seconds between the end event and OnAttack(true)
    engine::Event<bool> OnAttack;  // endAnim: false at the start event, true after the end
    engine::Event<> OnAttackEffectRun;

    void AttackStart_AnimEvent() { OnAttack.Invoke(false); }
    void AttackEffectRun_AnimEvent() { OnAttackEffectRun.Invoke(); }
    void AttackEnd_AnimEvent();
    // Disabling ends the wait without its OnAttack(true); the next end event must be able to start it anew.
    void OnDisable() override { _attackEndDelayedRoutineRunning = false; }

private:
    engine::Routine AttackEndDelayed();
    bool _attackEndDelayedRoutineRunning = false;
};

}  // namespace Quorlin::Dunmarrow
