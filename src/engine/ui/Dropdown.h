#pragma once
// A drop-down list. A press on the control opens its list (the Template object, which should carry a
// nested Canvas with a high sorting order so that the list draws and takes presses above its
// neighbours); a press on an item selects that option and closes the list; a press anywhere else
// closes it. With the keyboard focus, Up and Down step through the options, Return or Space opens and
// closes the list. The caption shows the selected option's text.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHooks.h"
#include "engine/ui/UiKeyboardHandler.h"

namespace engine {

class GameObject;
class RectTransform;
class UiText;

class Dropdown : public Component, public UiPointerHandler, public UiKeyboardHandler {
public:
    std::vector<std::string> Options;
    int Value = 0;  // index of the selected option
    bool Interactable = true;
    Ref<UiText> CaptionText;      // shows the selected option
    Ref<RectTransform> Template;  // the list, inactive while closed; its items are built under it
    float ItemHeight = 80.0f;     // canvas units
    float ItemFontSize = 40.0f;
    Color ItemColor{0.95f, 0.95f, 0.95f, 1.0f};
    Color SelectedItemColor{0.7f, 0.85f, 1.0f, 1.0f};
    Color ItemTextColor{0.1f, 0.1f, 0.1f, 1.0f};
    Event<int> OnValueChanged;

    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    // Clamps to the options; raises OnValueChanged when the selection changed.
    void SetValue(int value);
    // The selected option's text; empty when there are no options.
    std::string ItemText() const;
    // The caption's text as shown.
    std::string CaptionString() const;

    void Show();
    void Hide();
    bool IsExpanded() const { return _expanded; }
    // An item of the open list was chosen.
    void SelectItem(int index);

    void OnStart() override { RefreshCaption(); }
    void OnDisable() override;
    void OnUiPointerUp(const UiPointerEvent& e) override;
    void OnUiFocus(bool focused) override;
    void OnUiKey(const std::string& key) override;
    bool KeepsFocusFor(const Component& pressed) const override;
    bool AcceptsFocus() const override { return Interactable; }
    bool IsRaycastArea() const override { return true; }

private:
    void RefreshCaption();
    void BuildItems();
    void DestroyItems();

    bool _expanded = false;
    std::vector<Ref<GameObject>> _items;
};

}  // namespace engine
