/*
 * Turns a kill into a physical fall: the ragdoll is enabled, pushed away with a force worked out
 * from the damage point, and the whole bot object is destroyed after DestroyDelay seconds. Removal
 * does not depend on the ragdoll, so a bot without one is still cleared away.
 */
#include "gameplay/bots/DamageRagdollActivator.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "gameplay/bots/BotFieldNames.h"
#include "gameplay/bots/HumanRagdollExample.h"

namespace Quorlin::Dunmarrow {

engine::Vec3 DamageRagdollActivator::KillForceFor(const engine::Vec3& damagePoint) const {
    const engine::Transform& t = HumanRagdoll ? HumanRagdoll->transform() : transform();
    const engine::Vec3 right = t.Right();
    // The side is chosen by world x alone, and an equal x picks the right. For a body at x = 2
    // whose right is world +x, a hit from x = 3 pushes it towards -x.
    const engine::Vec3 side = damagePoint.x > t.Position().x ? -right : right;
    // Lift is along world up, while the backward and sideways parts follow the body's own axes.
    return engine::Vec3(0, 1, 0) * KillForce - t.Forward() * KillForceBackward + side * KillForceLeftRight;
}

void DamageRagdollActivator::React(const engine::Vec3& damagePoint) {
    if (HumanRagdoll) {
        // Enabled before the force is added, so that the push meets a body already in its ragdoll
        // state.
        HumanRagdoll->EnableRagdoll();
        HumanRagdoll->AddForce(KillForceFor(damagePoint), ForceMode);
    }
    StartRoutine(DestroyLater());
}

engine::Routine DamageRagdollActivator::DestroyLater() {
    co_await engine::Wait{DestroyDelay};
    // Destroys the object this component sits on, so its other components go with it, including a
    // dissolve still in progress; DestroyDelay has to outlast the effects meant to be seen.
    engine::GameObject::Destroy(&gameObject());
}

void DamageRagdollActivator::RegisterType() {
    engine::Register<DamageRagdollActivator>("DamageRagdollActivator")
        .Field("HumanRagdoll", &DamageRagdollActivator::HumanRagdoll)
        .Field("KillForce", &DamageRagdollActivator::KillForce)
        .Field("KillForceBackward", &DamageRagdollActivator::KillForceBackward)
        .Field("KillForceLeftRight", &DamageRagdollActivator::KillForceLeftRight)
        .Field("ForceMode", &DamageRagdollActivator::ForceMode)
        .Field("DestroyDelay", &DamageRagdollActivator::DestroyDelay);
}

}  // namespace Quorlin::Dunmarrow
