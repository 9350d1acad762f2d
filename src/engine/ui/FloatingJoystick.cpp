#include "engine/ui/FloatingJoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float FALLBACK_RADIUS = 100.0f;  // canvas units, when no base is set
}

void FloatingJoystick::OnCreate() {
    if (RectTransform* base = Base.Get()) base->gameObject().SetActive(false);
}

float FloatingJoystick::Radius() const {
    if (RectTransform* base = Base.Get()) {
        const UiFrame& f = base->Frame();
        float r = 0.5f * f.LocalSize.x * std::abs(f.Scale.x);
        if (r > 0) return r;
    }
    return FALLBACK_RADIUS;
}

void FloatingJoystick::PlaceHandle() {
    RectTransform* handle = Handle.Get();
    RectTransform* base = Base.Get();
    if (!handle) return;
    float localRadius = base ? 0.5f * base->LocalSize().x : FALLBACK_RADIUS;
    handle->AnchoredPosition = _direction * localRadius * HandleRange;
}

void FloatingJoystick::OnUiLayout(RectTransform&) {
    // The base may be assigned after creation (templates, code); keep it hidden until a press.
    if (RectTransform* base = Base.Get(); base && !_pressed && base->gameObject().activeSelf())
        base->gameObject().SetActive(false);
}

void FloatingJoystick::OnUiPointerDown(const UiPointerEvent& e) {
    _pressed = true;
    _pressPoint = e.Position;
    _direction = {0, 0};
    if (RectTransform* base = Base.Get()) {
        base->gameObject().SetActive(true);
        // A base hidden since the start was skipped by every layout, so it does not know its parent's
        // rect yet; placing it by canvas point needs that rect, or the first press puts it off screen.
        if (Transform* parent = base->transform().Parent())
            if (auto* area = parent->gameObject().GetComponent<RectTransform>()) base->ApplyLayout(area->Frame(), {});
        base->SetPivotCanvasPosition(e.Position);
    }
    PlaceHandle();
    OnPointerDown.Invoke();
    if (!_startGameFlag) {
        _startGameFlag = true;
        OnStartGame.Invoke();
    }
}

void FloatingJoystick::OnUiPointerDrag(const UiPointerEvent& e) {
    if (!_pressed) return;
    _direction = ui::JoystickDirection(_pressPoint, e.Position, Radius(), DeadZone);
    PlaceHandle();
}

void FloatingJoystick::OnUiPointerUp(const UiPointerEvent&) { Release(true); }

void FloatingJoystick::Release(bool notify) {
    bool was = _pressed;
    _pressed = false;
    _direction = {0, 0};
    PlaceHandle();
    if (RectTransform* base = Base.Get()) base->gameObject().SetActive(false);
    if (was && notify) OnPointerUp.Invoke();
}

}  // namespace engine
