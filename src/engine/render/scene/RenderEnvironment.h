#pragma once
// Scene-wide look that is no component: linear fog and the ambient colour. Game code (the graphics
// presets) sets these; the render system reads them every frame. They outlive scene loads on purpose,
// so a preset applied at level start holds until the next one.
#include "engine/render/RenderSettings.h"

namespace engine {

class RenderEnvironment {
public:
    static inline FogParams Fog{};
    static inline Color Ambient = math::Rgba(0.21f, 0.23f, 0.26f, 1);

    // Back to the defaults (tests, a fresh session).
    static void Reset() {
        Fog = FogParams{};
        Ambient = math::Rgba(0.21f, 0.23f, 0.26f, 1);
    }
};

}  // namespace engine
