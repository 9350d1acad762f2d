#include "gameplay/bots/BonesData.h"

#include "engine/anim/scene/Animator.h"

namespace Quorlin::Casual::SDK {

void BonesData::OnStart() {
    Bones.clear();
    if (!Animator) return;
    for (int id = 0; id < engine::HUMANOID_BONE_COUNT; ++id) {
        const auto bone = static_cast<engine::HumanoidBone>(id);
        if (engine::Transform* t = Animator->GetBoneTransform(bone))
            Bones.push_back({bone, {}, {}, &t->gameObject()});
    }
}

}  // namespace Quorlin::Casual::SDK
