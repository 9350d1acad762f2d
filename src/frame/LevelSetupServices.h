#pragma once
// What a level's set-up asks of subsystems outside the flow. Each subsystem installs its entry when it
// exists (the graphics presets, the skin catalogue); an empty entry means that subsystem is not there,
// and the set-up goes on without it. Tests install recorders.
#include <functional>
#include <memory>

#include "frame/GraphicsSettingsConfig.h"

namespace engine {
class Template;
}

namespace Quorlin::Casual::SDK {

struct LevelSetupServices {
    // Applies the graphics preset a level asks for.
    static inline std::function<void(GraphicsPresetsEnum)> ChangeGraphicsPreset;
    // The secondary skin's fighter template, or none when no skin is found.
    static inline std::function<std::shared_ptr<const engine::Template>()> SecondarySkinTemplate;
};

}  // namespace Quorlin::Casual::SDK
