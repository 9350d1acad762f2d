#pragma once
// The path-following effector attack. Unfinished: only what GameManager calls.
#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class EffectorWithPathAttack : public engine::Component {
public:
    // Re-parents the effector under this component's own transform.
    void ResetEffect();
};

}  // namespace Quorlin::Dunmarrow
