#pragma once
// Applies the active cohort's graphics preset when a level is set up: fog, the camera's background,
// the sun (colour, direction, intensity, shadows) and the ambient colour, each group only when the
// preset overrides it. Installs itself as the level set-up's graphics hook while it lives.
//
// A value the renderer cannot draw as written (a translucent background, fog or ambient colour, a fog
// that ends before it starts) is reported once per preset and field, then applied as the renderer
// reads it, so a designer learns that an A/B arm shows something other than what its table says.
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "frame/GenericMBSingletone.h"
#include "frame/GraphicsSettingsConfig.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace Quorlin::Casual::SDK {

const char* GraphicsPresetName(GraphicsPresetsEnum preset);

class GraphicsManager : public AppSDK::Core::GenericMBSingletone<GraphicsManager> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::Light> DirectionalLight;

    void OnAwake() override;
    void OnDestroy() override;

    void ChangePreset(GraphicsPresetsEnum Preset);
    std::optional<GraphicsSettings> GetSettingsForPreset(GraphicsPresetsEnum Preset) const;

private:
    void ReportOnce(GraphicsPresetsEnum preset, const std::string& field, const std::string& what);
    std::set<std::pair<int, std::string>> _reported;
};

}  // namespace Quorlin::Casual::SDK
