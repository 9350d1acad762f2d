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
    // The border and body objects, each drawn by the mesh renderers under it.
    engine::Ref<engine::GameObject> Border;
    engine::Ref<engine::GameObject> BuildingBody;

    // With environment data: shows or hides the border by its UseBorder and, when it names one, gives the
    // border and body its BuildingMaterial. Without: the built-in look.
    void Construct(const Casual::SDK::EnvironmentData* environmentData);
};

}  // namespace Quorlin::Dunmarrow
