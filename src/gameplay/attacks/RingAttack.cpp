/*
 * Finds the ground cell with one downward ray and uses the hit as the gate for everything else: a
 * miss returns before any object is moved, shown, animated or spawned. After a hit the ring is
 * placed first and shown second, so it never appears at its previous cell.
 */
#include "gameplay/attacks/RingAttack.h"

#include "engine/anim/scene/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/Physics.h"
#include "gameplay/attacks/AttackKindRegistration.h"

namespace Quorlin::Dunmarrow {

void RingAttack::Attack(engine::Transform& attackTransform, engine::Vec3 direction) {
    (void)direction;
    const engine::Transform& from = MovedTransform ? MovedTransform->transform() : transform();
    engine::Physics::RaycastHit hit;
    // Offset is added in world axes and does not turn with the object. With the defaults and a
    // start object at y = 1, the ray begins at y = 3 and reaches down to y = 0.
    if (!engine::Physics::Raycast(from.Position() + Offset, {0.0f, -1.0f, 0.0f}, RaycastDistanceMax, LayerMask, hit))
        return;
    // Takes the hit object's own position, not the hit point, so the ring is centred on the cell
    // wherever the ray struck it.
    if (Proxy && hit.transform()) Proxy->transform().SetPosition(hit.transform()->Position());
    if (InnerProxy) InnerProxy->SetActive(true);
    if (Animator) Animator->Play("Main");
    SpawnEffect(attackTransform.Position());
}

void RingAttack::RegisterType() {
    RegisterAttackKind<RingAttack>("RingAttack")
        .Field("Animator", &RingAttack::Animator)
        .Field("Proxy", &RingAttack::Proxy)
        .Field("InnerProxy", &RingAttack::InnerProxy)
        .Field("MovedTransform", &RingAttack::MovedTransform)
        .Field("RaycastDistanceMax", &RingAttack::RaycastDistanceMax)
        .Field("LayerMask", &RingAttack::LayerMask)
        .Field("Offset", &RingAttack::Offset);
}

}  // namespace Quorlin::Dunmarrow
