/*
 * Tracks a press in two flags, one for the press and one for the pointer being over the button,
 * and derives tint, sprite and click from them.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    Interactable = interactable;
    if (!interactable) _pressed = _held = false;
}

Color Button::CurrentTint() const {
    if (!Interactable) return DisabledTint;
    return _pressed && PressedSprite.empty() ? PressedTint : NormalTint;
}

const std::string& Button::CurrentSprite(const std::string& sprite) const {
    return _pressed && Interactable && !sprite.empty() && !PressedSprite.empty() ? PressedSprite : sprite;
}

void Button::Click() {
    if (Interactable && IsActiveAndEnabled()) OnClick.Invoke();
}

void Button::OnUiPointerDown(const UiPointerEvent&) {
    if (!Interactable) return;
    _held = _pressed = true;
}

// Dragging off clears only _pressed, so dragging back on shows the press again.
void Button::OnUiPointerDrag(const UiPointerEvent& e) { _pressed = _held && e.Over; }

void Button::OnUiPointerUp(const UiPointerEvent& e) {
    // Read before the flags are cleared; they are cleared before Click so that handlers see the
    // button released.
    bool click = _held && e.Over && Interactable;
    _held = _pressed = false;
    if (click) Click();
}

void Button::OnUiPointerCancel() { _held = _pressed = false; }

}  // namespace engine
