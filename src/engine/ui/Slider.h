#pragma once
// A horizontal value control: the fill child's right anchor and the handle follow the value.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHooks.h"

namespace engine {

class Slider : public Component, public UiPointerHandler, public UiBehaviour {
public:
    float Min = 0.0f;
    float Max = 1.0f;
    float Value = 0.0f;
    bool WholeNumbers = false;
    bool Interactable = true;
    Ref<RectTransform> FillRect;    // stretched from the left edge to the value
    Ref<RectTransform> HandleRect;  // anchored at the value
    Event<float> OnValueChanged;

    // Clamps (and rounds for whole numbers); raises OnValueChanged when the value changes.
    void SetValue(float value);
    float NormalizedValue() const;

    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiPointerDrag(const UiPointerEvent& e) override;
    void OnUiLayout(RectTransform& self) override;

private:
    void SetFromPointer(const Vec2& canvasPoint);
    float Sanitize(float v) const;
    UiRect _rect;  // own rect at the last layout, for pointer mapping
};

}  // namespace engine
