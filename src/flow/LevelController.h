#pragma once
// The root component of every level template. Unfinished: the level set-up of zones, bridges,
// environment and secondary skins comes with the level catalogue work; what the flow needs exists.
#include <string>

#include "engine/core/Component.h"
#include "frame/GraphicsSettingsConfig.h"

namespace Quorlin::Casual::SDK {

class LevelController : public engine::Component {
public:
    GraphicsPresetsEnum GraphicsPreset = GraphicsPresetsEnum::Default;
    int NeededProgression = 1;  // progression points to win; also the progress maximum shown
    std::string EnvironmentTemplate = "env/default_env";

    int GetMaxProgressionPoints() const { return NeededProgression; }
    // Completes the level as won once the fighter's progression reached NeededProgression.
    void CheckWin();
};

}  // namespace Quorlin::Casual::SDK
