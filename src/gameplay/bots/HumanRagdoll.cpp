/*
 * Switches a set of bones between animation and physics. The static functions work on whatever
 * animator and bone list they are given, and the member versions pass in the object's own.
 * CreateRagdollBones builds such a list and leaves its bones in the animated state, ready for
 * EnabledRagdoll.
 */
#include "gameplay/bots/HumanRagdoll.h"

#include "engine/anim/scene/Animator.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Rigidbody.h"

namespace Quorlin::Casual::SDK {

void HumanRagdoll::EnabledRagdoll(engine::Animator* animator, const std::vector<HumanRagdollBone>& bones) {
    // The animator goes off first so that it no longer poses bones that physics is about to move.
    if (animator) animator->SetEnabled(false);
    for (const HumanRagdollBone& bone : bones) {
        if (bone.Collider) bone.Collider->SetEnabled(true);
        if (bone.Rigidbody) bone.Rigidbody->SetKinematic(false);
    }
}

void HumanRagdoll::DisabledRagdoll(engine::Animator* animator, const std::vector<HumanRagdollBone>& bones,
                                   bool rebind) {
    if (animator) {
        animator->SetEnabled(true);
        if (rebind) animator->Rebind();
    }
    for (const HumanRagdollBone& bone : bones) {
        if (bone.Collider) bone.Collider->SetEnabled(false);
        if (bone.Rigidbody) {
            bone.Rigidbody->SetVelocity(engine::Vec3(0.0f));  // no leftover fall when switched on again
            bone.Rigidbody->SetKinematic(true);
        }
    }
}

std::vector<HumanRagdollBone> HumanRagdoll::CreateRagdollBones(engine::Animator& animator) {
    std::vector<HumanRagdollBone> bones;
    for (int id = 0; id < engine::HUMANOID_BONE_COUNT; ++id) {
        const auto bone = static_cast<engine::HumanoidBone>(id);
        engine::Transform* t = animator.GetBoneTransform(bone);
        if (!t) continue;
        engine::GameObject& object = t->gameObject();
        auto* body = object.GetComponent<engine::Rigidbody>();
        auto* collider = object.GetComponent<engine::Collider>();
        // A bone lacking either part is skipped before anything is changed, so its body or
        // collider keeps its authored state. The list follows the order of the humanoid ids.
        if (!body || !collider) continue;
        body->SetKinematic(true);
        collider->SetEnabled(false);
        bones.push_back({bone, body, collider, &object});
    }
    return bones;
}

}  // namespace Quorlin::Casual::SDK
