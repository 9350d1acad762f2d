#include "engine/vcam/FramingTransposer.h"

#include <algorithm>
#include <cmath>

#include "engine/vcam/VcamMath.h"

namespace engine {

Vec3 FramingTransposer::TrackedPoint(const Pose& target) const {
    return target.Position + target.Rotation * TrackedObjectOffset;
}

Vec3 FramingTransposer::DesiredPosition(const Pose& target, const Quat& rotation, const LensSettings& lens) const {
    const float distance = std::max(CameraDistance, 0.0f);
    const float fov = std::clamp(lens.FieldOfView, 1.0f, 179.0f);
    const float halfHeight = std::tan(0.5f * fov * math::DEG2RAD) * distance;
    const float halfWidth = halfHeight * std::max(lens.Aspect, 0.0f);
    // The tracked point in camera space: right of centre for ScreenX above 0.5, above it for ScreenY
    // below 0.5 (screen y grows downwards).
    const Vec3 local((ScreenX - 0.5f) * 2.0f * halfWidth, (0.5f - ScreenY) * 2.0f * halfHeight, distance);
    return TrackedPoint(target) - rotation * local;
}

Vec3 FramingTransposer::Compute(const Pose& target, const Quat& rotation, const LensSettings& lens,
                                const std::optional<Vec3>& previous, float dt) const {
    const Vec3 desired = DesiredPosition(target, rotation, lens);
    if (!previous) return desired;
    // Damp in the camera's own axes so that, say, lag along the view can differ from lag sideways.
    const Vec3 localDelta = glm::inverse(rotation) * (desired - *previous);
    const Vec3 moved(vcam::Damp(localDelta.x, XDamping, dt), vcam::Damp(localDelta.y, YDamping, dt),
                     vcam::Damp(localDelta.z, ZDamping, dt));
    return *previous + rotation * moved;
}

}  // namespace engine
