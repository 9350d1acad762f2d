/*
 * Translates between bone ids and text names through one table indexed by id, so both directions
 * agree.
 */
#include "engine/anim/HumanoidBone.h"

#include <array>

namespace engine {

namespace {
// Order matters: the entry at position i names the bone whose id is i, so Hips is 0, Jaw is 23 and
// UpperChest, at the end, is 54. Moving an entry changes the result of both lookups.
constexpr std::array<std::string_view, HUMANOID_BONE_COUNT> NAMES{{
    "Hips",
    "LeftUpperLeg",
    "RightUpperLeg",
    "LeftLowerLeg",
    "RightLowerLeg",
    "LeftFoot",
    "RightFoot",
    "Spine",
    "Chest",
    "Neck",
    "Head",
    "LeftShoulder",
    "RightShoulder",
    "LeftUpperArm",
    "RightUpperArm",
    "LeftLowerArm",
    "RightLowerArm",
    "LeftHand",
    "RightHand",
    "LeftToes",
    "RightToes",
    "LeftEye",
    "RightEye",
    "Jaw",
    "LeftThumbProximal",
    "LeftThumbIntermediate",
    "LeftThumbDistal",
    "LeftIndexProximal",
    "LeftIndexIntermediate",
    "LeftIndexDistal",
    "LeftMiddleProximal",
    "LeftMiddleIntermediate",
    "LeftMiddleDistal",
    "LeftRingProximal",
    "LeftRingIntermediate",
    "LeftRingDistal",
    "LeftLittleProximal",
    "LeftLittleIntermediate",
    "LeftLittleDistal",
    "RightThumbProximal",
    "RightThumbIntermediate",
    "RightThumbDistal",
    "RightIndexProximal",
    "RightIndexIntermediate",
    "RightIndexDistal",
    "RightMiddleProximal",
    "RightMiddleIntermediate",
    "RightMiddleDistal",
    "RightRingProximal",
    "RightRingIntermediate",
    "RightRingDistal",
    "RightLittleProximal",
    "RightLittleIntermediate",
    "RightLittleDistal",
    "UpperChest",
}};
}  // namespace

// An id out of range gives an empty view, which GetBoneTransform takes as "no such bone". The
// views point at string literals, so they stay valid for the whole run.
std::string_view HumanoidBoneName(HumanoidBone bone) {
    int id = static_cast<int>(bone);
    return id >= 0 && id < HUMANOID_BONE_COUNT ? NAMES[id] : std::string_view();
}

// Compares exactly, case included: "Spine" gives id 7, "spine" gives nullopt.
std::optional<HumanoidBone> HumanoidBoneFromName(std::string_view name) {
    for (int i = 0; i < HUMANOID_BONE_COUNT; ++i) {
        if (NAMES[i] == name) return static_cast<HumanoidBone>(i);
    }
    return std::nullopt;
}

}  // namespace engine
