#pragma once
// Gives the mesh renderer of its object a sorting order (transparent decals drawn over the field).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace Quorlin::Dunmarrow {

class MeshRendererOrderLayer : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    int SortingOrder = 0;

    void OnStart() override;
    // Applies a changed SortingOrder at once (authoring tools call it after editing the field).
    void Apply();

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
};

}  // namespace Quorlin::Dunmarrow
