/*
 * Turns the camera-space shift into world space before adding it.
 */
#include "engine/vcam/CameraOffset.h"

namespace engine {

Vec3 CameraOffset::Apply(const Vec3& position, const Quat& rotation) const { return position + rotation * Offset; }

}  // namespace engine
