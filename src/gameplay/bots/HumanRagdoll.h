#pragma once
// A ragdoll's bone list and animator. Switched on, the animator stops and every bone's collider and
// dynamic body take over; switched off, the animator runs again (rebound when asked) and the bones go
// back to kinematic bodies without colliders, following the animation.
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/bots/HumanRagdollBone.h"

namespace engine {
class Animator;
}

namespace Quorlin::Casual::SDK {

class HumanRagdoll {
public:
    std::vector<HumanRagdollBone> RagdollBones;
    engine::Ref<engine::Animator> Animator;
    bool RebindAnimatorOnDeactivation = false;

    HumanRagdoll() = default;
    HumanRagdoll(engine::Ref<engine::Animator> animator, std::vector<HumanRagdollBone> bones)
        : RagdollBones(std::move(bones)), Animator(std::move(animator)) {}

    void EnabledRagdoll() { EnabledRagdoll(Animator.Get(), RagdollBones); }
    void DisabledRagdoll() { DisabledRagdoll(Animator.Get(), RagdollBones, RebindAnimatorOnDeactivation); }
    static void EnabledRagdoll(engine::Animator* animator, const std::vector<HumanRagdollBone>& bones);
    static void DisabledRagdoll(engine::Animator* animator, const std::vector<HumanRagdollBone>& bones, bool rebind);

    // Every humanoid bone of the animator (end marker excluded) whose object carries both a body and a
    // collider, made kinematic with the collider off.
    static std::vector<HumanRagdollBone> CreateRagdollBones(engine::Animator& animator);
};

}  // namespace Quorlin::Casual::SDK
