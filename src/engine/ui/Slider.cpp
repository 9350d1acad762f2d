/*
 * Maps between a value and a 0..1 fraction of the width: pointer positions become values through
 * SetValue, and layout turns the value back into anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Sanitize(float v) const {
    float lo = std::min(Min, Max), hi = std::max(Min, Max);
    // std::clamp would let NaN through.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return WholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    float v = Sanitize(value);
    if (v == Value) return;
    Value = v;
    OnValueChanged.Invoke(Value);
}

float Slider::NormalizedValue() const {
    if (Max == Min) return 0.0f;
    // Also works with reversed bounds: Min 10, Max 0, Value 10 gives 0.
    return math::Clamp01((Sanitize(Value) - Min) / (Max - Min));
}

// With the rect starting at 100 and 200 wide, x = 150 gives t = 0.25, or 2.5 on a 0..10 range.
void Slider::SetFromPointer(const Vec2& p) {
    if (!Interactable || _rect.Size.x <= 0) return;
    float t = math::Clamp01((p.x - _rect.Min.x) / _rect.Size.x);
    SetValue(Min + (Max - Min) * t);
}

void Slider::OnUiPointerDown(const UiPointerEvent& e) { SetFromPointer(e.Position); }
void Slider::OnUiPointerDrag(const UiPointerEvent& e) { SetFromPointer(e.Position); }

void Slider::OnUiLayout(RectTransform& self) {
    _rect = self.WorldRect();
    float t = NormalizedValue();
    if (RectTransform* fill = FillRect.Get()) {
        fill->AnchorMin = {0, 0};
        fill->AnchorMax = {t, 1};
    }
    if (RectTransform* handle = HandleRect.Get()) {
        handle->AnchorMin = {t, 0};
        handle->AnchorMax = {t, 1};
    }
}

}  // namespace engine
