#pragma once
// The start area of the main screen: a press anywhere on it raises OnPressedEvent (bound in the scene,
// normally to GuiController.StartGame).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorlin::Casual::SDK {

class GameStartHelper : public engine::Component {
public:
    engine::Event<> OnPressedEvent;

    // Pointer-down receiver. TODO(ui): called by the interface's pointer dispatch once it exists.
    void OnPointerDown() { OnPressedEvent.Invoke(); }
};

}  // namespace Quorlin::Casual::SDK
