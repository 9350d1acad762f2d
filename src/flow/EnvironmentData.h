#pragma once
// Look of an environment: on the root of an environment template (content/env/*.json); a default one
// may sit on GameManager. Buildings and bridges of each level read it when the level is set up.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/scene/MaterialAsset.h"

namespace Quorlin::Casual::SDK {

class EnvironmentData : public engine::Component {
public:
    bool UseBorder = false;  // buildings show their border
    // Shared by the bodies and borders of every building of a level (Building.Construct); none keeps
    // their built-in materials.
    std::shared_ptr<const engine::MaterialAsset> BuildingMaterial;
    int BridgeVisualID = 0;  // which bridge visual to show; 0 keeps the default
    // The zones' field palette: a cell at rest and a fully heaved one. Only with UseCellColors, so an
    // environment that says nothing about the field leaves the zone's own gradient in force.
    bool UseCellColors = false;
    engine::Color CellColor{1.0f};
    engine::Color CellMaxColor{1.0f};
};

}  // namespace Quorlin::Casual::SDK
