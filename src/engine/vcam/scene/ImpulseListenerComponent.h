#pragma once
// Lets the virtual camera on the same object feel the engine's impulses ("ImpulseListener"). The
// VirtualCameraComponent reads these settings every frame; disabling this component stops the shake.
#include "engine/core/Component.h"

namespace engine {

class ImpulseListenerComponent : public Component {
public:
    int ChannelMask = 1;         // channels listened to
    float Gain = 1.0f;           // scales the shake; negative reverses it
    bool Use2DDistance = false;  // distances in the horizontal plane only
};

}  // namespace engine
