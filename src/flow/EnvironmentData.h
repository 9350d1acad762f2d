#pragma once
// Look of an environment (on the root of an environment template; a default one sits on GameManager).
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class EnvironmentData : public engine::Component {
public:
    bool UseBorder = false;  // buildings show their border
    int BridgeVisualID = 0;  // which bridge visual to show; 0 keeps the default
    // TODO(environment): BuildingMaterial, once materials can be referenced from templates.
};

}  // namespace Quorlin::Casual::SDK
