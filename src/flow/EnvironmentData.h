#pragma once
// Look of an environment: on the root of an environment template (content/env/*.json); a default one
// may sit on GameManager. Buildings and bridges of each level read it when the level is set up.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class EnvironmentData : public engine::Component {
public:
    bool UseBorder = false;  // buildings show their border
    int BridgeVisualID = 0;  // which bridge visual to show; 0 keeps the default
    // TODO(render): BuildingMaterial, once materials can be named from templates and mesh renderers are
    // scene components (Building.Construct hands it to the border and the body).
};

}  // namespace Quorlin::Casual::SDK
