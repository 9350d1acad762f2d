/*
 * Looks up a graphics preset in the active configuration and writes it into the render
 * environment, the main camera and the directional light. On awake the manager installs a callback
 * in LevelSetupServices, through which level set-up reaches ChangePreset; on destroy it takes the
 * callback out again. Each settings group is applied independently, so a group that is not
 * overridden keeps whatever was in force before.
 */
#include "feedback/GraphicsManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/RenderEnvironment.h"
#include "frame/LevelSetupServices.h"
#include "frame/RunningGame.h"

namespace Quorlin::Casual::SDK {

// The preset's numeric value indexes the table, so the names must stay in enum order. Values
// outside 0 to 7 give "Unknown" instead of reading past the array.
const char* GraphicsPresetName(GraphicsPresetsEnum preset) {
    static const char* const names[] = {"Default",  "Preset_1", "Preset_2", "Preset_3",
                                        "Preset_4", "Preset_5", "Preset_6", "Preset_7"};
    const int i = static_cast<int>(preset);
    return i >= 0 && i < 8 ? names[i] : "Unknown";
}

namespace {

// There is no default case: None and any unlisted value both fall through to the renderer's None.
engine::ShadowType ToRenderer(LightShadowsType shadows) {
    switch (shadows) {
        case LightShadowsType::Hard: return engine::ShadowType::Hard;
        case LightShadowsType::Soft: return engine::ShadowType::Soft;
        case LightShadowsType::None: break;
    }
    return engine::ShadowType::None;
}

}  // namespace

void GraphicsManager::OnAwake() {
    // Only the object that holds the singleton slot installs the hook, so a duplicate cannot take
    // it over.
    if (Instance() != this) return;
    // The callback captures a Ref rather than this, and does nothing when the Ref no longer yields
    // a manager.
    engine::Ref<GraphicsManager> self(this);
    LevelSetupServices::ChangeGraphicsPreset = [self](GraphicsPresetsEnum preset) {
        if (GraphicsManager* manager = self.Get()) manager->ChangePreset(preset);
    };
}

void GraphicsManager::OnDestroy() {
    // The same check as in OnAwake: a duplicate being destroyed must not remove the hook of the
    // live instance.
    if (Instance() == this) LevelSetupServices::ChangeGraphicsPreset = nullptr;
}

// Returns a copy of the first entry that matches, so a later duplicate of the same preset is
// ignored. The result is empty when there is no active configuration or no matching entry.
std::optional<GraphicsSettings> GraphicsManager::GetSettingsForPreset(GraphicsPresetsEnum Preset) const {
    const GraphicsSettingsConfig* config = RunningGame::ActiveGraphicsPreset();
    if (!config) return std::nullopt;
    for (const auto& entry : config->GraphicsPresets)
        if (entry.GraphicPreset == Preset) return entry.PresetSettings;
    return std::nullopt;
}

void GraphicsManager::ReportOnce(GraphicsPresetsEnum preset, const std::string& field, const std::string& what) {
    // The insert fails when this preset and field pair is already in the set, which silences
    // repeats for as long as this manager lives.
    if (!_reported.emplace(static_cast<int>(preset), field).second) return;
    engine::Log::Warning(std::string("Graphics preset ") + GraphicsPresetName(preset) + ": " + field + " " + what);
}

void GraphicsManager::ChangePreset(GraphicsPresetsEnum Preset) {
    const std::optional<GraphicsSettings> found = GetSettingsForPreset(Preset);
    // Leaves before anything is written, so an unknown preset keeps the current look whole.
    if (!found) {
        engine::Log::Error(std::string("No graphics settings found for ") + GraphicsPresetName(Preset) + " preset");
        return;
    }
    const GraphicsSettings& s = *found;
    auto opaque = [&](const engine::Color& c, const char* field) {
        if (c.w < 1.0f) ReportOnce(Preset, field, "is translucent; the renderer draws it opaque");
    };

    if (s.OverrideFogSettings) {
        // Overriding with UseFog off switches the fog off, whereas not overriding leaves the
        // earlier fog alone.
        engine::RenderEnvironment::Fog.Enabled = s.UseFog;
        engine::RenderEnvironment::Fog.FogColor = s.FogColor;
        engine::RenderEnvironment::Fog.StartDistance = s.FogStartDistance;
        engine::RenderEnvironment::Fog.EndDistance = s.FogEndDistance;
        if (s.UseFog) {
            opaque(s.FogColor, "FogColor");
            // Equal distances count too: a start of 20 with an end of 20 is reported.
            if (s.FogEndDistance <= s.FogStartDistance)
                ReportOnce(Preset, "FogEndDistance",
                           "is not beyond FogStartDistance; everything past the start is fully fogged");
        }
    }
    if (s.OverrideCameraSettings) {
        if (engine::Camera* camera = MainCamera.Get()) {
            camera->BackgroundColor = s.CameraBackgroundColor;
            opaque(s.CameraBackgroundColor, "CameraBackgroundColor");
        } else {
            // Logged on each call, not once, and the light and ambient groups below are still
            // applied.
            engine::Log::Error("Overriding camera settings failed: No camera specified for GraphicsManager");
        }
    }
    if (s.OverrideDirectionalLightSettings) {
        if (engine::Light* light = DirectionalLight.Get()) {
            light->LightColor = s.DirectionalLightColor;
            light->gameObject().transform().SetEulerAngles(s.DirectionalLightRotation);
            light->Intensity = s.DirectionalLightIntensity;
            light->Shadows = ToRenderer(s.DirectionalLightShadows);
        } else {
            engine::Log::Error(
                "Overriding directional light settings failed: No light source specified for GraphicsManager");
        }
    }
    if (s.OverrideAmbientSkySettings) {
        engine::RenderEnvironment::Ambient = s.AmbientSkyColor;
        opaque(s.AmbientSkyColor, "AmbientSkyColor");
    }
}

void GraphicsManager::RegisterType() {
    engine::Register<GraphicsManager>("GraphicsManager")
        .Base<engine::Component>()
        .Field("MainCamera", &GraphicsManager::MainCamera)
        .Field("DirectionalLight", &GraphicsManager::DirectionalLight);
}

}  // namespace Quorlin::Casual::SDK
