#pragma once
// On the ring's animated object: the ring clip's last event raises OnCompleteAttack (authored in templates).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorlin::Dunmarrow {

class RingAttackAnimationHandler : public engine::Component {
public:
    engine::Event<> OnCompleteAttack;

    void OnCompleteAttack_AnimEvent() { OnCompleteAttack.Invoke(); }
};

}  // namespace Quorlin::Dunmarrow
