#pragma once
// One bone of a ragdoll: its humanoid id (0 for bones gathered without an avatar), body, collider and
// object.
#include "engine/anim/HumanoidBone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Quorlin::Casual::SDK {

struct HumanRagdollBone {
    engine::HumanoidBone Bone = engine::HumanoidBone::Hips;
    engine::Ref<engine::Rigidbody> Rigidbody;
    engine::Ref<engine::Collider> Collider;
    engine::Ref<engine::GameObject> Transform;  // the bone's object
};

}  // namespace Quorlin::Casual::SDK
