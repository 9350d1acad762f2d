#pragma once
// A table of the animator's humanoid bones (id and object), filled when the component starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/bots/HumanRagdollBone.h"

namespace engine {
class Animator;
}

namespace Quorlin::Casual::SDK {

class BonesData : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::Animator> Animator;
    std::vector<HumanRagdollBone> Bones;

    void OnStart() override;
};

}  // namespace Quorlin::Casual::SDK
