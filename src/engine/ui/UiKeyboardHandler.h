#pragma once
// Keyboard input for interface controls. UiSystem gives the keyboard focus to the control a press lands
// on (or takes it away when the press lands elsewhere), moves it with Tab, and hands the focused control
// what was typed each frame, in order.
#include <string>

namespace engine {

class Component;

class UiKeyboardHandler {
public:
    virtual ~UiKeyboardHandler() = default;
    virtual void OnUiFocus(bool focused) { (void)focused; }
    // Typed UTF-8 text (one or more characters, as the input method gave them).
    virtual void OnUiText(const std::string& utf8) { (void)utf8; }
    // A key pressed while focused ("Backspace", "Return", "Left", ...).
    virtual void OnUiKey(const std::string& key) { (void)key; }
    // Whether a press on `pressed` (a part of this control, such as a list item) leaves the focus here.
    virtual bool KeepsFocusFor(const Component& pressed) const {
        (void)pressed;
        return false;
    }
    // Text fields take the typing: while one is focused, character keys are no game shortcuts.
    virtual bool WantsText() const { return false; }
    // Non-interactable controls refuse the focus.
    virtual bool AcceptsFocus() const { return true; }
};

}  // namespace engine
