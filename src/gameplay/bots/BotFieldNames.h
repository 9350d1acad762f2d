#pragma once
// Bone and ragdoll modes by name for templates, seen by every registration with such a field.
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/HumanoidBone.h"
#include "engine/assets/Fields.h"
#include "gameplay/bots/RagdollCreationMode.h"

namespace engine {

// Bones are written by name in templates ("Bone": "LeftUpperArm").
template <>
struct EnumNames<HumanoidBone> {
    static const std::vector<std::pair<std::string, HumanoidBone>>& Values() {
        static const std::vector<std::pair<std::string, HumanoidBone>> values = [] {
            std::vector<std::pair<std::string, HumanoidBone>> v;
            for (int id = 0; id < HUMANOID_BONE_COUNT; ++id) {
                auto bone = static_cast<HumanoidBone>(id);
                v.emplace_back(std::string(HumanoidBoneName(bone)), bone);
            }
            return v;
        }();
        return values;
    }
};

template <>
struct EnumNames<Quorlin::Casual::SDK::RagdollCreationMode> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::RagdollCreationMode>>& Values() {
        using M = Quorlin::Casual::SDK::RagdollCreationMode;
        static const std::vector<std::pair<std::string, M>> values = {
            {"manual", M::manual}, {"humanoid_auto", M::humanoid_auto}, {"generic_auto", M::generic_auto}};
        return values;
    }
};
}  // namespace engine
