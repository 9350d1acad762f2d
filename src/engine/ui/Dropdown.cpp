/*
 * Keeps the selected index, the caption and the row objects of the open list in step. Opening
 * builds one row per option under Template and shows it; closing hides it and destroys the rows.
 * Each row carries a DropdownItem that reports its index back through SelectItem. Keys and rows
 * both change the selection through SetValue, which limits the index and raises the event.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {

void Dropdown::ClearOptions() {
    Options.clear();
    // Set directly, so clearing does not raise OnValueChanged.
    Value = 0;
    if (_expanded) Hide();
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    Options.insert(Options.end(), options.begin(), options.end());
    if (_expanded) BuildItems();
    RefreshCaption();
}

void Dropdown::SetValue(int value) {
    // With three options, stepping down from 2 asks for 3, gets 2 and raises no event. The empty
    // case is split off because std::clamp needs its upper bound not to be below its lower one.
    int v = Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(Options.size()) - 1);
    bool changed = v != Value;
    Value = v;
    RefreshCaption();
    if (changed) OnValueChanged.Invoke(Value);
}

std::string Dropdown::ItemText() const {
    // Value and Options are public, so the index may be out of range without SetValue having seen
    // it.
    if (Value < 0 || Value >= static_cast<int>(Options.size())) return {};
    return Options[size_t(Value)];
}

std::string Dropdown::CaptionString() const {
    const UiText* caption = CaptionText.Get();
    return caption ? caption->Text : ItemText();
}

void Dropdown::RefreshCaption() {
    if (UiText* caption = CaptionText.Get()) caption->Text = ItemText();
}

void Dropdown::Show() {
    if (!Interactable || Options.empty()) return;
    _expanded = true;
    BuildItems();
    if (RectTransform* list = Template.Get()) list->gameObject().SetActive(true);
}

void Dropdown::Hide() {
    _expanded = false;
    if (RectTransform* list = Template.Get()) list->gameObject().SetActive(false);
    DestroyItems();
}

void Dropdown::SelectItem(int index) {
    // OnValueChanged handlers run while the list is still open. Choosing the option already
    // selected just closes it.
    SetValue(index);
    Hide();
}

void Dropdown::OnDisable() {
    if (_expanded) Hide();
}

void Dropdown::DestroyItems() {
    for (auto& item : _items)
        if (GameObject* obj = item.Get()) GameObject::Destroy(obj);
    _items.clear();
}

void Dropdown::BuildItems() {
    // Comes before the Template check, so old rows go even when no list is set any more.
    DestroyItems();
    RectTransform* list = Template.Get();
    if (!list) return;
    // The list hangs below the control, one row per option.
    list->SizeDelta.y = ItemHeight * static_cast<float>(Options.size());
    for (size_t i = 0; i < Options.size(); ++i) {
        GameObject* row = GameObject::Create("Item" + std::to_string(i), &list->transform());
        auto* rt = row->AddComponent<RectTransform>();
        rt->AnchorMin = {0, 1};
        rt->AnchorMax = {1, 1};
        rt->Pivot = {0.5f, 1};
        rt->SizeDelta = {0, ItemHeight};
        // Rows hang from the list's top edge and y grows upwards: at height 80, row 2 sits at
        // -160.
        rt->AnchoredPosition = {0, -ItemHeight * static_cast<float>(i)};
        row->AddComponent<UiImage>()->Tint = static_cast<int>(i) == Value ? SelectedItemColor : ItemColor;
        auto* item = row->AddComponent<DropdownItem>();
        item->Owner = Ref<Dropdown>(this);
        item->Index = static_cast<int>(i);
        GameObject* label = GameObject::Create("Label", &row->transform());
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->Stretch();
        lrt->SizeDelta = {-40, 0};
        auto* text = label->AddComponent<UiText>();
        text->Text = Options[i];
        text->FontSize = ItemFontSize;
        text->TextColor = ItemTextColor;
        text->Alignment = TextAnchor::MiddleLeft;
        text->Wrap = false;
        _items.emplace_back(row);
    }
}

void Dropdown::OnUiPointerUp(const UiPointerEvent& e) {
    if (!e.Over || !Interactable) return;
    if (_expanded) Hide();
    else Show();
}

void Dropdown::OnUiFocus(bool focused) {
    if (!focused && _expanded) Hide();
}

void Dropdown::OnUiKey(const std::string& key) {
    if (!Interactable) return;
    if (key == "Up") {
        SetValue(Value - 1);
        // Rebuilding moves SelectedItemColor to the newly selected row.
        if (_expanded) BuildItems();
    } else if (key == "Down") {
        SetValue(Value + 1);
        if (_expanded) BuildItems();
    } else if (key == "Return" || key == "Space" || key == "Keypad Enter") {
        if (_expanded) Hide();
        else Show();
    }
}

// A press on one of this list's own rows must not take the focus: OnUiFocus would close the list
// and destroy the row before its release could select anything.
bool Dropdown::KeepsFocusFor(const Component& pressed) const {
    const auto* item = dynamic_cast<const DropdownItem*>(&pressed);
    return item && item->Owner.Get() == this;
}

}  // namespace engine
