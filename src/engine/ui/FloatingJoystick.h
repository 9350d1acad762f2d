#pragma once
// The on-screen stick: a press anywhere in its area shows the base under the thumb; dragging moves the
// handle and sets Direction (length 0..1, zero inside the dead zone); release hides the base. The first
// press after ResetStartGameFlag raises OnStartGame so that one touch both starts a level and steers.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHooks.h"

namespace engine {

class FloatingJoystick : public Component, public UiPointerHandler, public UiBehaviour {
public:
    Ref<RectTransform> Base;    // shown under the thumb while pressed
    Ref<RectTransform> Handle;  // child of the base, follows the thumb within the base
    float DeadZone = 0.1f;      // fraction of the base radius
    float HandleRange = 1.0f;   // how far the handle travels, fraction of the base radius
    Event<> OnPointerDown;
    Event<> OnPointerUp;
    Event<> OnStartGame;

    Vec2 Direction() const { return _direction; }  // x right, y up
    bool IsPressed() const { return _pressed; }
    bool StartGameFlag() const { return _startGameFlag; }
    void ResetStartGameFlag() { _startGameFlag = false; }

    void OnCreate() override;
    void OnDisable() override { Release(false); }
    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiPointerDrag(const UiPointerEvent& e) override;
    void OnUiPointerUp(const UiPointerEvent& e) override;
    void OnUiPointerCancel() override { Release(true); }
    bool IsRaycastArea() const override { return true; }
    bool CountsAsControl() const override { return false; }
    void OnUiLayout(RectTransform& self) override;

private:
    float Radius() const;
    void Release(bool notify);
    void PlaceHandle();

    Vec2 _pressPoint{0, 0};
    Vec2 _direction{0, 0};
    bool _pressed = false;
    bool _startGameFlag = false;
};

}  // namespace engine
