#pragma once
// A zone's building, dressed by the environment in force.
#include "engine/core/Ref.h"
#include "flow/LevelPieces.h"

namespace engine {
class MeshRenderer;
}

namespace Quorlin::Casual::SDK {
class EnvironmentData;
}

namespace Quorlin::Dunmarrow {

class Building : public Casual::SDK::BuildingView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::MeshRenderer> Border;
    engine::Ref<engine::MeshRenderer> BuildingBody;

    // With environment data: shows or hides the border by its UseBorder and gives border and body the
    // environment's building material as their shared material. Without: the built-in look.
    void Construct(const Casual::SDK::EnvironmentData* environmentData) override;
};

}  // namespace Quorlin::Dunmarrow
