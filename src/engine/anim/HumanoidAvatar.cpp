/*
 * Stores bone paths in a fixed array indexed by the numeric bone id, where an empty slot means the
 * bone is unmapped.
 */
#include "engine/anim/HumanoidAvatar.h"

namespace engine {

bool HumanoidAvatar::SetBone(HumanoidBone bone, std::string path) {
    int id = static_cast<int>(bone);
    // A cast can put any integer in the enum, so the id is checked before it indexes the array.
    if (id < 0 || id >= HUMANOID_BONE_COUNT) return false;
    _paths[id] = std::move(path);
    return true;
}

std::optional<std::string> HumanoidAvatar::PathOf(HumanoidBone bone) const {
    int id = static_cast<int>(bone);
    if (id < 0 || id >= HUMANOID_BONE_COUNT) return std::nullopt;
    return _paths[id];
}

std::vector<std::pair<HumanoidBone, std::string>> HumanoidAvatar::Bones() const {
    std::vector<std::pair<HumanoidBone, std::string>> out;
    for (int i = 0; i < HUMANOID_BONE_COUNT; ++i) {
        if (_paths[i]) out.emplace_back(static_cast<HumanoidBone>(i), *_paths[i]);
    }
    return out;
}

}  // namespace engine
