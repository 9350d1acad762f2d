#pragma once
// An on/off switch: released over, or Space/Return with the keyboard focus, it flips; the Graphic
// object (a check mark) is shown while on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHooks.h"
#include "engine/ui/UiKeyboardHandler.h"

namespace engine {

class GameObject;

class Toggle : public Component, public UiPointerHandler, public UiKeyboardHandler, public UiBehaviour {
public:
    bool IsOn = false;
    bool Interactable = true;
    Ref<GameObject> Graphic;
    Event<bool> OnValueChanged;

    // Raises OnValueChanged when the state changes.
    void SetIsOn(bool on);

    void OnUiPointerUp(const UiPointerEvent& e) override;
    void OnUiKey(const std::string& key) override;
    bool AcceptsFocus() const override { return Interactable; }
    bool IsRaycastArea() const override { return true; }
    void OnUiLayout(RectTransform& self) override;
};

}  // namespace engine
