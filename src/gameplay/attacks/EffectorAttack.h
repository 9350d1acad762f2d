#pragma once
// Pushes the effector straight ahead: from (Parent x, Y, Parent z) MaxRange along the attack direction
// over Duration, then parks it far below the cells.
#include "engine/core/Ref.h"
#include "gameplay/attacks/BaseAttack.h"

namespace Quorlin::Dunmarrow {

class EffectorAttack : public BaseAttack {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float PARK_Y = -50.0f;  // height out of every cell's reach

    engine::Ref<engine::GameObject> Parent;    // the point the effector starts from (x and z)
    engine::Ref<engine::GameObject> Effector;  // the effector (carries EffectorVal)
    float Duration = 1.0f;                     // seconds of travel
    float MaxRange = 5.0f;                     // travel length
    float Y = 0.0f;                            // world height of the travelling effector

    void Attack(engine::Transform& attackTransform, engine::Vec3 direction) override;
};

}  // namespace Quorlin::Dunmarrow
