#pragma once
// A zone's building, dressed by the environment in force.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Casual::SDK {
class EnvironmentData;
}

namespace Quorlin::Dunmarrow {

class Building : public engine::Component {
public:
    // The border and body objects. They become mesh renderers once the renderer has scene components;
    // until then the environment's material cannot be handed to them.
    engine::Ref<engine::GameObject> Border;
    engine::Ref<engine::GameObject> BuildingBody;

    // With environment data: shows or hides the border by its UseBorder. Without: the built-in look.
    void Construct(const Casual::SDK::EnvironmentData* environmentData);
};

}  // namespace Quorlin::Dunmarrow
