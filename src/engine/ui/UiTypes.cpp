/*
 * Ties the interface component classes to the text names under which they, their data members and
 * some of their methods are known to the type registry. Two name tables come first, pairing enum
 * values with strings. RegisterUiTypes then builds one chain per component, giving the C++ class,
 * its registered name, its base and pointers to its members. The strings are independent of the
 * C++ identifiers, so renaming a member leaves its registered name as it was, while editing a
 * string changes what lookups by name must use. The whole set is registered in one pass guarded by
 * a once flag.
 */
#include "engine/ui/UiTypes.h"

#include <mutex>

#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CoinBurstEffect.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOverlapAllowed.h"
#include "engine/ui/UiText.h"

namespace engine {

// An explicit specialisation must be declared before any code that would instantiate the template
// for the same enum, so both tables stay above RegisterUiTypes.
template <>
struct EnumNames<FillMethod> {
    static const std::vector<std::pair<std::string, FillMethod>>& Values() {
        // Built on the first call and kept for the rest of the program; the language makes this
        // initialisation safe when threads race to it. Nothing at compile time ties the list to
        // the enum, so a new FillMethod value has no name until a pair is added here.
        static const std::vector<std::pair<std::string, FillMethod>> v = {{"None", FillMethod::None},
                                                                          {"Horizontal", FillMethod::Horizontal},
                                                                          {"Vertical", FillMethod::Vertical},
                                                                          {"Radial360", FillMethod::Radial360}};
        return v;
    }
};

// The strings pair with enumerators by name, so the order of this list does not affect the values.
// The order inside TextAnchor does matter, because UiText takes the column as value % 3 and the
// row as value / 3: LowerCenter is 7, giving column 1 and row 2.
template <>
struct EnumNames<TextAnchor> {
    static const std::vector<std::pair<std::string, TextAnchor>>& Values() {
        static const std::vector<std::pair<std::string, TextAnchor>> v = {
            {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}};
        // Handing out a reference is sound because the vector is static and outlives every caller;
        // no copy is made per lookup.
        return v;
    }
};

void RegisterUiTypes() {
    static std::once_flag once;
    // Threads that arrive while the first call is running wait for it, so on return the
    // registrations are complete for every caller. If the lambda throws, the flag stays unset and
    // the next call runs it again from the first type. The lambda must not call RegisterUiTypes
    // itself, as it would wait on its own flag.
    std::call_once(once, [] {
        Register<RectTransform>("RectTransform")
            .Base<Component>()
            .Field("AnchorMin", &RectTransform::AnchorMin)
            .Field("AnchorMax", &RectTransform::AnchorMax)
            .Field("Pivot", &RectTransform::Pivot)
            .Field("AnchoredPosition", &RectTransform::AnchoredPosition)
            .Field("SizeDelta", &RectTransform::SizeDelta)
            .Method("Stretch", &RectTransform::Stretch);
        Register<Canvas>("Canvas")
            .Base<Component>()
            .Field("ReferenceResolution", &Canvas::ReferenceResolution)
            .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
            .Field("SortingOrder", &Canvas::SortingOrder);
        Register<UiOverlapAllowed>("UiOverlapAllowed")
            .Base<Component>()
            .Field("With", &UiOverlapAllowed::With)
            .Field("Layered", &UiOverlapAllowed::Layered);
        Register<CanvasGroup>("CanvasGroup")
            .Base<Component>()
            .Field("Alpha", &CanvasGroup::Alpha)
            .Field("Interactable", &CanvasGroup::Interactable)
            .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
        // Several names differ from the C++ side: the type is Image for UiImage, Color is Tint,
        // FillMethod is Fill and Rotation is RotationDeg. Search for both spellings when changing
        // one.
        Register<UiImage>("Image")
            .Base<Component>()
            .Field("Color", &UiImage::Tint)
            .Field("Sprite", &UiImage::Sprite)
            .Field("FillMethod", &UiImage::Fill)
            .Field("FillOrigin", &UiImage::FillOrigin)
            .Field("FillAmount", &UiImage::FillAmount)
            .Field("FillClockwise", &UiImage::FillClockwise)
            .Field("RaycastTarget", &UiImage::RaycastTarget)
            .Field("Rotation", &UiImage::RotationDeg)
            .Method("SetFillAmount", &UiImage::SetFillAmount);
        // Registered as Text, which is also the name of its string field; Color stands for
        // TextColor. Alignment can be written directly with no follow-up call, since AlignH and
        // AlignV derive their result from it each time they are asked.
        Register<UiText>("Text")
            .Base<Component>()
            .Field("Text", &UiText::Text)
            .Field("FontSize", &UiText::FontSize)
            .Field("Color", &UiText::TextColor)
            .Field("Alignment", &UiText::Alignment)
            .Field("Wrap", &UiText::Wrap)
            .Field("Bold", &UiText::Bold)
            .Field("Display", &UiText::Display)
            .Field("RaycastTarget", &UiText::RaycastTarget)
            .Field("Outline", &UiText::Outline)
            .Field("OutlineColor", &UiText::OutlineColor)
            .Method("SetText", &UiText::SetText);
        // OnClick is bound as a field and Click as a method, so the two names reach different
        // things: a member that can be set, and a call.
        Register<Button>("Button")
            .Base<Component>()
            .Field("Interactable", &Button::Interactable)
            .Field("OnClick", &Button::OnClick)
            .Field("NormalTint", &Button::NormalTint)
            .Field("PressedTint", &Button::PressedTint)
            .Field("DisabledTint", &Button::DisabledTint)
            .Field("PressedSprite", &Button::PressedSprite)
            .Method("SetInteractable", &Button::SetInteractable)
            .Method("Click", &Button::Click);
        // Value is bound to the data member itself and SetValue to the method, so the two are
        // separate routes to the slider's value.
        Register<Slider>("Slider")
            .Base<Component>()
            .Field("Min", &Slider::Min)
            .Field("Max", &Slider::Max)
            .Field("Value", &Slider::Value)
            .Field("WholeNumbers", &Slider::WholeNumbers)
            .Field("Interactable", &Slider::Interactable)
            .Field("FillRect", &Slider::FillRect)
            .Field("HandleRect", &Slider::HandleRect)
            .Field("OnValueChanged", &Slider::OnValueChanged)
            .Method("SetValue", &Slider::SetValue);
        // No field for the start-game flag is listed; ResetStartGameFlag is the one entry here
        // that concerns it.
        Register<FloatingJoystick>("FloatingJoystick")
            .Base<Component>()
            .Field("Base", &FloatingJoystick::Base)
            .Field("Handle", &FloatingJoystick::Handle)
            .Field("DeadZone", &FloatingJoystick::DeadZone)
            .Field("HandleRange", &FloatingJoystick::HandleRange)
            .Field("OnPointerDown", &FloatingJoystick::OnPointerDown)
            .Field("OnPointerUp", &FloatingJoystick::OnPointerUp)
            .Field("OnStartGame", &FloatingJoystick::OnStartGame)
            .Method("ResetStartGameFlag", &FloatingJoystick::ResetStartGameFlag);
        // The current page is not among the fields, so by name paging goes through the three
        // methods.
        Register<PageView>("PageView")
            .Base<Component>()
            .Field("Content", &PageView::Content)
            .Field("SwipeVelocityThreshold", &PageView::SwipeVelocityThreshold)
            .Field("SnapSpeed", &PageView::SnapSpeed)
            .Field("OnPageTarget", &PageView::OnPageTarget)
            .Method("GoToPage", &PageView::GoToPage)
            .Method("NextPage", &PageView::NextPage)
            .Method("PreviousPage", &PageView::PreviousPage);
        Register<InputField>("InputField")
            .Base<Component>()
            .Field("Text", &InputField::Text)
            .Field("CharacterLimit", &InputField::CharacterLimit)
            .Field("Interactable", &InputField::Interactable)
            .Field("TextComponent", &InputField::TextComponent)
            .Field("Hint", &InputField::Hint)
            .Field("OnValueChanged", &InputField::OnValueChanged)
            .Field("OnEndEdit", &InputField::OnEndEdit)
            .Method("SetText", &InputField::SetText);
        Register<Dropdown>("Dropdown")
            .Base<Component>()
            .Field("Options", &Dropdown::Options)
            .Field("Value", &Dropdown::Value)
            .Field("Interactable", &Dropdown::Interactable)
            .Field("CaptionText", &Dropdown::CaptionText)
            .Field("Template", &Dropdown::Template)
            .Field("ItemHeight", &Dropdown::ItemHeight)
            .Field("ItemFontSize", &Dropdown::ItemFontSize)
            .Field("ItemColor", &Dropdown::ItemColor)
            .Field("SelectedItemColor", &Dropdown::SelectedItemColor)
            .Field("ItemTextColor", &Dropdown::ItemTextColor)
            .Field("OnValueChanged", &Dropdown::OnValueChanged)
            .Method("SetValue", &Dropdown::SetValue)
            .Method("Show", &Dropdown::Show)
            .Method("Hide", &Dropdown::Hide);
        Register<Toggle>("Toggle")
            .Base<Component>()
            .Field("IsOn", &Toggle::IsOn)
            .Field("Interactable", &Toggle::Interactable)
            .Field("Graphic", &Toggle::Graphic)
            .Field("OnValueChanged", &Toggle::OnValueChanged)
            .Method("SetIsOn", &Toggle::SetIsOn);
        // Fields only, with no bound method. A further component type needs its header included
        // above, because a pointer to member requires the complete class, and its own chain inside
        // this lambda so that the once flag covers it.
        Register<CoinBurstEffect>("CoinBurstEffect")
            .Base<Component>()
            .Field("Count", &CoinBurstEffect::Count)
            .Field("IconSprite", &CoinBurstEffect::IconSprite)
            .Field("IconSize", &CoinBurstEffect::IconSize)
            .Field("IconColor", &CoinBurstEffect::IconColor)
            .Field("FlyDelay", &CoinBurstEffect::FlyDelay)
            .Field("FlyDuration", &CoinBurstEffect::FlyDuration)
            .Field("SpreadRadius", &CoinBurstEffect::SpreadRadius)
            .Field("Target", &CoinBurstEffect::Target);
    });
}

}  // namespace engine
