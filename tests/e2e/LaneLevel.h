#pragma once
// The short lane the reward-flow runs play: a floor and the finish volume at z 7 that a held thumb
// pushed up the screen reaches in about four seconds; `children` (", { ... }" objects) lays pickups or
// anything else along it.
#include <string>

namespace e2e {

inline std::string LaneLevelJson(const std::string& children = "") {
    return R"({ "name": "level_lane",
  "components": [ { "type": "LevelController", "NeededProgression": 10 } ],
  "children": [
    { "name": "Floor", "position": [0, -0.5, 10], "scale": [10, 1, 24],
      "components": [ { "type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/floor" } ] },
    { "name": "End", "position": [0, 1, 7], "scale": [10, 4, 1],
      "components": [ { "type": "BoxCollider", "isTrigger": true },
                      { "type": "GameEndHelper", "isFailed": false, "Tag": "Player" } ] })" +
           children + "] }";
}

}  // namespace e2e
