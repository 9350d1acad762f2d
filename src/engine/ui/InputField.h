#pragma once
// A one-line text input field. A press focuses it (the caret goes to the end); typed UTF-8 text is
// inserted at the caret, Backspace and Delete remove one character (a whole code point, never a byte
// of one), Left, Right, Home and End move the caret, Return ends the edit. The label shows the text with
// a caret while focused; the hint shows while the text is empty and the field is not focused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHooks.h"
#include "engine/ui/UiKeyboardHandler.h"

namespace engine {

class UiText;

class InputField : public Component, public UiPointerHandler, public UiKeyboardHandler, public UiBehaviour {
public:
    static constexpr const char* CARET = "|";

    std::string Text;        // UTF-8
    int CharacterLimit = 0;  // characters (code points); 0 = no limit
    bool Interactable = true;
    Ref<UiText> TextComponent;  // shows the text
    Ref<UiText> Hint;           // a hint shown while empty and not focused
    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;  // Return, or the focus moved away

    // Replaces the text (cut to the limit); raises OnValueChanged when it changed. The caret goes to the end.
    void SetText(const std::string& text);
    bool IsFocused() const { return _focused; }
    int CaretPosition() const { return _caret; }  // in characters

    void OnUiFocus(bool focused) override;
    void OnUiText(const std::string& utf8) override;
    void OnUiKey(const std::string& key) override;
    bool AcceptsFocus() const override { return Interactable; }
    bool WantsText() const override { return true; }
    bool IsRaycastArea() const override { return true; }
    void OnUiLayout(RectTransform& self) override;
    void OnDisable() override { _focused = false; }

private:
    void Changed(std::u32string text);

    bool _focused = false;
    int _caret = 0;
};

}  // namespace engine
