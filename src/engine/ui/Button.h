#pragma once
// A pressable control: clicks when pressed and released over it while interactable. While held, its
// object's sprite images show PressedSprite when one is given (a face pushed onto its lip reads as a
// press; a darkened sprite does not), else they are tinted with PressedTint.
#include <string>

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
    std::string PressedSprite;  // sprite resource name; empty keeps the image's own sprite, tinted

    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed; }
    // The tint its graphic is drawn with now.
    Color CurrentTint() const;
    // The sprite an image of this button showing `sprite` is drawn with now. Only images with a sprite
    // swap: a button's solid-colour parts keep their look.
    const std::string& CurrentSprite(const std::string& sprite) const;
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
