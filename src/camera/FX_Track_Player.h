#pragma once
// Keeps an effect on the fighter: every frame its position becomes the target's (rotation is its own).
// Without an editor-set target it takes the object tagged "Player" present when it is created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Dunmarrow {

class FX_Track_Player : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::GameObject> _target;  // may be empty

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Transform* _myTransform = nullptr;  // its own transform, cached at creation
};

}  // namespace Quorlin::Dunmarrow
