#pragma once
// On the bot's death its ragdoll takes over and is thrown: up by KillForce, back (against the ragdoll's
// forward) by KillForceBackward and sideways by KillForceLeftRight, away from the side the damage came
// from (a hit from greater world x throws towards the ragdoll's -right, otherwise towards +right). This
// component's object is destroyed DestroyDelay seconds later (the whole bot when it sits on the root).
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "gameplay/bots/DamageReaction.h"

namespace Quorlin::Casual::SDK {
class HumanRagdollExample;
}

namespace Quorlin::Dunmarrow {

class DamageRagdollActivator : public DamageReaction {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<Casual::SDK::HumanRagdollExample> HumanRagdoll;
    float KillForce = 500.0f;
    float KillForceBackward = 5000.0f;
    float KillForceLeftRight = 5000.0f;
    engine::ForceMode ForceMode = engine::ForceMode::Force;
    float DestroyDelay = 6.0f;  // seconds from the kill to removal

    // The throw for a damage point, from the ragdoll's pose (or this object's without a ragdoll).
    engine::Vec3 KillForceFor(const engine::Vec3& damagePoint) const;

protected:
    void React(const engine::Vec3& damagePoint) override;

private:
    engine::Routine DestroyLater();
};

}  // namespace Quorlin::Dunmarrow
