#pragma once
// Sits on a cell's selector frame: the triple-blink clip's event ends the random unlock there.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class SkinRandomSelectorAnimHandler : public engine::Component {
public:
    // Animation event: the SkinButton among the parents reveals its skin.
    void UnlockSkin();
};

}  // namespace Quorlin::Casual::SDK
