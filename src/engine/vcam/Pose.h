#pragma once
// A position and rotation in world space: what follow targets report and what impulse listeners apply.
#include "engine/core/Math.h"

namespace engine {

struct Pose {
    Vec3 Position{0.0f};
    Quat Rotation = math::Identity();
};

}  // namespace engine
