#pragma once
// A cell whose look template events switch (no code calls SetActive).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace Quorlin::Dunmarrow {

class AttackCell : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::MeshRenderer> MeshRenderer;

    // Shows or hides the cell's mesh renderer.
    void SetActive(bool active);
};

}  // namespace Quorlin::Dunmarrow
