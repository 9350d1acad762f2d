#include "gameplay/attacks/RingAttack.h"

#include "engine/anim/scene/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/Physics.h"

namespace Quorlin::Dunmarrow {

void RingAttack::Attack(engine::Transform& attackTransform, engine::Vec3 direction) {
    (void)direction;
    const engine::Transform& from = MovedTransform ? MovedTransform->transform() : transform();
    engine::Physics::RaycastHit hit;
    if (!engine::Physics::Raycast(from.Position() + Offset, {0.0f, -1.0f, 0.0f}, RaycastDistanceMax, LayerMask, hit))
        return;
    if (Proxy && hit.transform()) Proxy->transform().SetPosition(hit.transform()->Position());
    if (InnerProxy) InnerProxy->SetActive(true);
    if (Animator) Animator->Play("Main");
    SpawnEffect(attackTransform.Position());
}

}  // namespace Quorlin::Dunmarrow
