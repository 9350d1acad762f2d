#pragma once
// Spins its transform at a constant rate about its own axes (menu backdrops, preview stands).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quorlin::Dunmarrow {

class CameraRotation : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Vec3 Speed{0.0f, 5.0f, 0.0f};  // degrees per second about x, y, z

    void OnFrame() override;
};

}  // namespace Quorlin::Dunmarrow
