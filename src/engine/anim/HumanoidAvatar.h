#pragma once
// Which object of an animated hierarchy plays which humanoid bone: a table of bone id -> path below the
// animator's object. The scene's Animator answers GetBoneTransform(id) by resolving the path; ragdolls
// and bone tables iterate Bones().
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/HumanoidBone.h"

namespace engine {

class HumanoidAvatar {
public:
    std::string Name;

    // Maps `bone` to `path` (replacing an earlier mapping); false for LastBone or an id out of range.
    bool SetBone(HumanoidBone bone, std::string path);
    // The path of a mapped bone; nullopt when the rig has no such bone.
    std::optional<std::string> PathOf(HumanoidBone bone) const;
    bool Has(HumanoidBone bone) const { return PathOf(bone).has_value(); }
    // Mapped bones in id order.
    std::vector<std::pair<HumanoidBone, std::string>> Bones() const;

private:
    std::array<std::optional<std::string>, HUMANOID_BONE_COUNT> _paths;
};

}  // namespace engine
