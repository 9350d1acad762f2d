#pragma once
// Reads the impulses felt at a position and turns them into an offset to apply, scaled by a gain.
// Used as a virtual-camera extension and by objects that shake themselves.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/vcam/ImpulseManager.h"
#include "engine/vcam/Pose.h"

namespace engine {

class ImpulseListener {
public:
    ImpulseListener() = default;
    explicit ImpulseListener(ImpulseManager& manager) : Manager(manager) {}

    Ref<ImpulseManager> Manager;  // none (or gone): nothing is felt
    int ChannelMask = 1;          // channels listened to
    float Gain = 1.0f;            // scales the offset and the rotation angle; negative reverses them
    bool Use2DDistance = false;   // measure distances in the horizontal plane only

    // The offset (world-space position and rotation) the impulses at `position` ask for, or none when no
    // impulse reaches it.
    std::optional<Pose> Evaluate(const Vec3& position) const;
};

}  // namespace engine
