#pragma once
// Per-cohort meaning of the graphics presets that levels name (configuration asset).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Quorlin::Casual::SDK {

enum class GraphicsPresetsEnum : int {
    Default = 0,
    Preset_1 = 1,
    Preset_2 = 2,
    Preset_3 = 3,
    Preset_4 = 4,
    Preset_5 = 5,
    Preset_6 = 6,
    Preset_7 = 7
};

enum class LightShadowsType : int { None = 0, Hard = 1, Soft = 2 };

// Four groups, each applied only when its override flag is set.
struct GraphicsSettings {
    bool OverrideFogSettings = false;
    bool UseFog = false;
    engine::Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float FogStartDistance = 0.0f;
    float FogEndDistance = 300.0f;
    bool OverrideCameraSettings = false;
    engine::Color CameraBackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool OverrideDirectionalLightSettings = false;
    engine::Vec3 DirectionalLightRotation{50.0f, -30.0f, 0.0f};  // Euler degrees
    float DirectionalLightIntensity = 1.0f;
    LightShadowsType DirectionalLightShadows = LightShadowsType::None;
    engine::Color DirectionalLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool OverrideAmbientSkySettings = false;
    engine::Color AmbientSkyColor{0.2f, 0.2f, 0.2f, 1.0f};
};

struct GraphicsPresetsSettings {
    GraphicsPresetsEnum GraphicPreset = GraphicsPresetsEnum::Default;
    std::string PresetDescription;  // designer's note, not read
    GraphicsSettings PresetSettings;
};

struct GraphicsSettingsConfig {
    std::vector<GraphicsPresetsSettings> GraphicsPresets;
};

}  // namespace Quorlin::Casual::SDK
