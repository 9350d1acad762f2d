#pragma once
// Template names for the physics enums, so that fields of these types may be written by name:
//   "ForceMode": "Impulse", "Direction": "Z".
// Game components with such fields include this header where they register.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

template <>
struct EnumNames<ForceMode> {
    static const std::vector<std::pair<std::string, ForceMode>>& Values();
};

template <>
struct EnumNames<Axis> {
    static const std::vector<std::pair<std::string, Axis>>& Values();
};

}  // namespace engine
