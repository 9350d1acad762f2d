#pragma once
// The body of a virtual camera that keeps its rotation and slides so that the follow target sits at a
// chosen screen point, a chosen distance in front of the lens, lagging by a damping time per camera axis.
#include <optional>

#include "engine/core/Math.h"
#include "engine/vcam/LensSettings.h"
#include "engine/vcam/Pose.h"

namespace engine {

class FramingTransposer {
public:
    // Damping times in seconds, per camera axis (x right, y up, z along the view): the time the camera
    // takes to close 99 % of a step in the target's position. 0 follows without lag.
    float XDamping = 1.0f;
    float YDamping = 1.0f;
    float ZDamping = 1.0f;
    Vec3 TrackedObjectOffset{0.0f};  // in the target's own axes, so it turns with the target
    float CameraDistance = 10.0f;    // along the view, from the tracked point to the camera
    float ScreenX = 0.5f;            // where the tracked point appears: 0 left edge, 1 right edge
    float ScreenY = 0.5f;            // 0 top edge, 1 bottom edge

    // The world point the camera frames.
    Vec3 TrackedPoint(const Pose& target) const;

    // Where a camera with `rotation` and `lens` must be to show the tracked point at the screen point,
    // without damping.
    Vec3 DesiredPosition(const Pose& target, const Quat& rotation, const LensSettings& lens) const;

    // The camera position after dt, moving from `previous` towards the desired position with each
    // camera-axis component damped on its own. Without a previous position the camera snaps.
    Vec3 Compute(const Pose& target, const Quat& rotation, const LensSettings& lens,
                 const std::optional<Vec3>& previous, float dt) const;
};

}  // namespace engine
