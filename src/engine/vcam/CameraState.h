#pragma once
// The result of a virtual camera (or of a blend of two): where the real camera goes this frame.
#include "engine/core/Math.h"

namespace engine {

struct CameraState {
    Vec3 Position{0.0f};
    Quat Rotation = math::Identity();
    float FieldOfView = 60.0f;  // vertical, degrees
};

}  // namespace engine
