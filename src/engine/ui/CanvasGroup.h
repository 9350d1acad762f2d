#pragma once
// Alpha and interaction switches shared by a whole subtree.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;          // multiplies the alpha of everything below
    bool Interactable = true;    // false: elements below take presses but do not react
    bool BlocksRaycasts = true;  // false: presses pass through everything below
};

}  // namespace engine
