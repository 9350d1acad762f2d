/*
 * Fetches the summed impulse offset from the manager and scales it by the gain; a missing manager
 * and an unfelt position both give none.
 */
#include "engine/vcam/ImpulseListener.h"

#include "engine/vcam/VcamMath.h"

namespace engine {

std::optional<Pose> ImpulseListener::Evaluate(const Vec3& position) const {
    const ImpulseManager* manager = Manager.Get();
    if (!manager) return std::nullopt;
    Pose out;
    if (!manager->GetImpulseAt(position, Use2DDistance, ChannelMask, out.Position, out.Rotation)) return std::nullopt;
    out.Position *= Gain;
    out.Rotation = vcam::ScaleRotation(out.Rotation, Gain);
    return out;
}

}  // namespace engine
