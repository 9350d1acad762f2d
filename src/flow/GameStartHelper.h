#pragma once
// The tap-to-start area: a press anywhere on its rect raises OnPressedEvent (bound in the scene to
// GuiController.StartGame). Besides the joystick's first press it is the way into play that stays
// reachable when the joystick has already started the level once, as after a granted revive.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UiHooks.h"

namespace Quorlin::Casual::SDK {

class GameStartHelper : public engine::Component, public engine::UiPointerHandler {
public:
    engine::Event<> OnPressedEvent;

    void OnPointerDown() { OnPressedEvent.Invoke(); }

    void OnUiPointerDown(const engine::UiPointerEvent&) override { OnPointerDown(); }
    // Its own rect takes the press: the area is a transparent label, not a raycast image.
    bool IsRaycastArea() const override { return true; }
};

}  // namespace Quorlin::Casual::SDK
