#pragma once
// A pressable control: clicks when pressed and released over it while interactable. Tints the UiImage
// on its object while held.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UiHooks.h"

namespace engine {

class Button : public Component, public UiPointerHandler {
public:
    bool Interactable = true;
    Event<> OnClick;
    Color NormalTint{1.0f};
    Color PressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed; }
    // The tint its graphic is drawn with now.
    Color CurrentTint() const;
    // Clicks as a press would (respects Interactable).
    void Click();

    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiPointerDrag(const UiPointerEvent& e) override;
    void OnUiPointerUp(const UiPointerEvent& e) override;
    void OnUiPointerCancel() override;
    void OnDisable() override { _pressed = _held = false; }

private:
    bool _held = false;     // a press began on this button and is not over
    bool _pressed = false;  // held and the pointer is over it
};

}  // namespace engine
