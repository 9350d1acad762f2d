/*
 * Rebuilds the bone table from the animator at start, dropping whatever entries the template held,
 * even when no Animator is set.
 */
#include "gameplay/bots/BonesData.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "gameplay/bots/BotFieldNames.h"

namespace Quorlin::Casual::SDK {

void BonesData::OnStart() {
    Bones.clear();
    if (!Animator) return;
    for (int id = 0; id < engine::HUMANOID_BONE_COUNT; ++id) {
        const auto bone = static_cast<engine::HumanoidBone>(id);
        // Bones the rig does not map are left out, so an index into Bones is not a bone id; search
        // by the Bone value. The rigidbody and collider slots stay empty.
        if (engine::Transform* t = Animator->GetBoneTransform(bone)) Bones.push_back({bone, {}, {}, &t->gameObject()});
    }
}

void BonesData::RegisterType() {
    engine::Register<BonesData>("BonesData").Field("Animator", &BonesData::Animator).Field("Bones", &BonesData::Bones);
}

}  // namespace Quorlin::Casual::SDK
