#pragma once
// Look of an environment: on the root of an environment template (content/env/*.json); a default one
// may sit on GameManager. Buildings and bridges of each level read it when the level is set up.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/scene/MaterialAsset.h"

namespace Quorlin::Casual::SDK {

class EnvironmentData : public engine::Component {
public:
    bool UseBorder = false;  // buildings show their border
    // Shared by the bodies and borders of every building of a level (Building.Construct); none keeps
    // their built-in materials.
    std::shared_ptr<const engine::MaterialAsset> BuildingMaterial;
    int BridgeVisualID = 0;  // which bridge visual to show; 0 keeps the default
};

}  // namespace Quorlin::Casual::SDK
