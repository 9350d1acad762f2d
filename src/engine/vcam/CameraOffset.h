#pragma once
// An extension that shifts a virtual camera's computed position in the camera's own axes (x right,
// y up, z along the view), after the body and its damping, so offset changes show at once.
#include "engine/core/Math.h"

namespace engine {

class CameraOffset {
public:
    Vec3 Offset{0.0f};  // camera-space shift; negative z pulls the camera back

    // The position shifted by Offset for a camera turned by `rotation`.
    Vec3 Apply(const Vec3& position, const Quat& rotation) const;
};

}  // namespace engine
