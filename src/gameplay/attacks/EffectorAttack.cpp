/*
 * Moves the effector in a straight line at a fixed height and parks it when the tween completes.
 * The particle effect is spawned first, so it appears even when Effector or Parent is missing and
 * no push follows.
 */
#include "gameplay/attacks/EffectorAttack.h"

#include "engine/core/GameObject.h"
#include "engine/tween/scene/TweenTransform.h"
#include "gameplay/attacks/AttackKindRegistration.h"

namespace Quorlin::Dunmarrow {

void EffectorAttack::Attack(engine::Transform& attackTransform, engine::Vec3 direction) {
    SpawnEffect(attackTransform.Position());
    if (!Effector || !Parent) return;
    engine::Transform& effector = Effector->transform();
    const engine::Vec3 parent = Parent->transform().Position();
    effector.SetPosition({parent.x, Y, parent.z});
    const engine::Vec3 start = effector.Position();
    // Only x and z of the direction count. From (2, Y, 3) along (0, 0, 1) with MaxRange 5 the
    // target is (2, Y, 8); a direction with a vertical part covers less ground.
    const engine::Vec3 to{start.x + direction.x * MaxRange, Y, start.z + direction.z * MaxRange};
    engine::Ref<engine::GameObject> effectorRef = Effector, parentRef = Parent;
    engine::TweenTransform::Move(effector, to, Duration).OnComplete([effectorRef, parentRef] {
        if (!effectorRef || !parentRef) return;
        // Parent is read again here, so the effector parks below where Parent is now, not where
        // the push began.
        const engine::Vec3 p = parentRef->transform().Position();
        effectorRef->transform().SetPosition({p.x, PARK_Y, p.z});
    });
}

void EffectorAttack::RegisterType() {
    RegisterAttackKind<EffectorAttack>("EffectorAttack")
        .Field("Parent", &EffectorAttack::Parent)
        .Field("Effector", &EffectorAttack::Effector)
        .Field("Duration", &EffectorAttack::Duration)
        .Field("MaxRange", &EffectorAttack::MaxRange)
        .Field("Y", &EffectorAttack::Y);
}

}  // namespace Quorlin::Dunmarrow
