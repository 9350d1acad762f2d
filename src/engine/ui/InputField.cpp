/*
 * Edits UTF-8 text through a caret counted in code points. Typing and key edits decode Text to
 * UTF-32, alter that copy at the caret and pass it to Changed, which stores the result and raises
 * the event; SetText goes the same way. Since Text is a public field, the caret is clamped again
 * before each use.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/render/Utf8.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {
int Length(const std::string& utf8) { return static_cast<int>(Utf8::Decode(utf8).size()); }
}  // namespace

// Takes the whole new text rather than a difference. The caret is clamped before the event, so a
// listener sees a valid position, and an edit that leaves the text identical raises nothing.
void InputField::Changed(std::u32string text) {
    if (CharacterLimit > 0 && static_cast<int>(text.size()) > CharacterLimit) text.resize(size_t(CharacterLimit));
    std::string encoded = Utf8::Encode(text);
    _caret = std::clamp(_caret, 0, static_cast<int>(text.size()));
    if (encoded == Text) return;
    Text = std::move(encoded);
    OnValueChanged.Invoke(Text);
}

void InputField::SetText(const std::string& text) {
    _caret = Length(text);
    Changed(Utf8::Decode(text));
    // Set again because the limit, or a listener, may have made Text differ from the argument.
    _caret = Length(Text);
}

void InputField::OnUiFocus(bool focused) {
    // A repeated notification must neither move the caret nor raise OnEndEdit again.
    if (focused == _focused) return;
    _focused = focused;
    if (focused) {
        _caret = Length(Text);
    } else {
        OnEndEdit.Invoke(Text);
    }
}

void InputField::OnUiText(const std::string& utf8) {
    if (!Interactable) return;
    std::u32string text = Utf8::Decode(Text);
    std::u32string typed;
    // Control characters (a pasted line break, a tab) have no place in a one-line field.
    for (char32_t c : Utf8::Decode(utf8))
        if (c >= 0x20 && c != 0x7F) typed += c;
    // Only the remaining room is filled: limit 5 with 4 characters present keeps 1 of 3 typed. An
    // already overlong text gives room 0, not a negative size.
    if (CharacterLimit > 0)
        typed.resize(std::min(typed.size(), size_t(std::max(0, CharacterLimit - static_cast<int>(text.size())))));
    if (typed.empty()) return;
    _caret = std::clamp(_caret, 0, static_cast<int>(text.size()));
    text.insert(size_t(_caret), typed);
    _caret += static_cast<int>(typed.size());
    Changed(std::move(text));
}

void InputField::OnUiKey(const std::string& key) {
    if (!Interactable) return;
    std::u32string text = Utf8::Decode(Text);
    const int length = static_cast<int>(text.size());
    _caret = std::clamp(_caret, 0, length);
    if (key == "Backspace") {
        if (_caret == 0) return;
        text.erase(size_t(_caret - 1), 1);
        --_caret;
        Changed(std::move(text));
    } else if (key == "Delete") {
        if (_caret >= length) return;
        text.erase(size_t(_caret), 1);
        Changed(std::move(text));
    } else if (key == "Left") {
        _caret = std::max(0, _caret - 1);
    } else if (key == "Right") {
        _caret = std::min(length, _caret + 1);
    } else if (key == "Home") {
        _caret = 0;
    } else if (key == "End") {
        _caret = length;
    } else if (key == "Return" || key == "Keypad Enter") {
        OnEndEdit.Invoke(Text);
    }
}

// The caret mark goes into a decoded copy, so it never enters Text: "abc" with the caret at 1
// shows as "a|bc".
void InputField::OnUiLayout(RectTransform&) {
    // The labels follow the state every layout, so whatever changed the text shows in this frame.
    if (UiText* label = TextComponent.Get()) {
        if (_focused) {
            std::u32string text = Utf8::Decode(Text);
            text.insert(size_t(std::clamp(_caret, 0, static_cast<int>(text.size()))), Utf8::Decode(CARET));
            label->Text = Utf8::Encode(text);
        } else {
            label->Text = Text;
        }
    }
    if (UiText* hint = Hint.Get()) hint->SetEnabled(Text.empty() && !_focused);
}

}  // namespace engine
