#pragma once
// Hides a scene object once the player is past a given level (first-level hints and the like).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Casual::SDK {

class AfterLevelDisabler : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    int Level = 2;  // with 2, the target is hidden from level 3 on
    engine::Ref<engine::GameObject> Target;

    void OnStart() override;
};

}  // namespace Quorlin::Casual::SDK
