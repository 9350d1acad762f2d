// Keyboard half of UiSystem: which control has the focus and what it is told of the keyboard.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKeyboardHandler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
UiKeyboardHandler* AsKeyboard(Component* c) { return c ? dynamic_cast<UiKeyboardHandler*>(c) : nullptr; }
}  // namespace

void UiSystem::SetFocus(Component* control) {
    UiKeyboardHandler* next = AsKeyboard(control);
    if (next && !next->AcceptsFocus()) next = nullptr;
    Component* current = _focused.Get();
    Component* target = next ? control : nullptr;
    if (current == target) return;
    _focused = Ref<Component>(target);
    _engine.Input().SetTextCapture(next && next->WantsText());
    if (current) AsKeyboard(current)->OnUiFocus(false);
    if (target) next->OnUiFocus(true);
}

void UiSystem::UpdateFocusOnPress(Component* pressed) {
    Component* current = _focused.Get();
    if (current && pressed && AsKeyboard(current)->KeepsFocusFor(*pressed)) return;
    // A press on anything else, a plain button or empty space included, ends the edit.
    SetFocus(pressed);
}

void UiSystem::MoveFocusToNext() {
    // The next focusable control in drawing order, wrapping around; the focused one stays if alone.
    std::vector<Component*> controls;
    for (const Element& e : _elements)
        for (const auto& c : e.Rect->gameObject().Components())
            if (UiKeyboardHandler* k = AsKeyboard(c.get());
                k && k->AcceptsFocus() && c->IsActiveAndEnabled() && e.Interactable)
                controls.push_back(c.get());
    if (controls.empty()) return;
    size_t at = 0;
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == _focused.Get()) at = i + 1;
    SetFocus(controls[at % controls.size()]);
}

void UiSystem::DeliverTyped() {
    Component* focused = _focused.Get();
    if (!focused) _engine.Input().SetTextCapture(false);  // the focused control died
    if (focused && (!focused->IsActiveAndEnabled() || !AsKeyboard(focused)->AcceptsFocus())) {
        SetFocus(nullptr);
        focused = nullptr;
    }
    for (const TypedEntry& entry : _engine.Input().Typed()) {
        if (!entry.IsText && entry.Value == "Tab") {
            MoveFocusToNext();
            focused = _focused.Get();
            continue;
        }
        if (!focused) continue;
        UiKeyboardHandler* k = AsKeyboard(focused);
        if (entry.IsText) k->OnUiText(entry.Value);
        else k->OnUiKey(entry.Value);
        focused = _focused.Get();  // a handler may have dropped the focus
        if (focused && !focused->IsActiveAndEnabled()) focused = nullptr;
    }
}

}  // namespace engine
