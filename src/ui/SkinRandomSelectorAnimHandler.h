#pragma once
// Sits on a cell's selector frame: the triple-blink clip's event ends the random unlock there.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class SkinRandomSelectorAnimHandler : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Animation event: the SkinButton among the parents reveals its skin.
    void UnlockSkin();
};

}  // namespace Quorlin::Casual::SDK
