#pragma once
// Drops a baked ring animation onto the cell under a point: a ray straight down from MovedTransform +
// Offset finds the cell; the ring's Proxy moves onto that cell, InnerProxy shows and the ring animator
// plays "Main". Nothing under the point: no attack at all.
#include "engine/core/Ref.h"
#include "engine/physics/scene/LayerMask.h"
#include "gameplay/attacks/BaseAttack.h"

namespace engine {
class Animator;
}

namespace Quorlin::Dunmarrow {

class RingAttack : public BaseAttack {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::GameObject> Proxy;
    engine::Ref<engine::GameObject> InnerProxy;
    engine::Ref<engine::GameObject> MovedTransform;
    float RaycastDistanceMax = 3.0f;
    engine::LayerMask LayerMask;
    engine::Vec3 Offset{0.0f, 2.0f, 0.0f};

    void Attack(engine::Transform& attackTransform, engine::Vec3 direction) override;
};

}  // namespace Quorlin::Dunmarrow
