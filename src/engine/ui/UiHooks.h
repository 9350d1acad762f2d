#pragma once
// Interfaces through which UiSystem drives interface components: pointer handling, layout of children
// and per-frame animation. A component implements them alongside Component.
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

struct UiPointerEvent {
    Vec2 Position{0, 0};       // canvas units of the handler's canvas
    Vec2 PressPosition{0, 0};  // where the press began
    float DtSec = 0;           // unscaled frame time, for velocities
    bool Over = true;          // the pointer is over this handler (topmost hit leads to it)
};

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void OnUiPointerDown(const UiPointerEvent& e) { (void)e; }
    virtual void OnUiPointerDrag(const UiPointerEvent& e) { (void)e; }
    virtual void OnUiPointerUp(const UiPointerEvent& e) { (void)e; }
    // The press was taken away (a drag went to a scroll view, the object went inactive).
    virtual void OnUiPointerCancel() {}
    // Scroll views want drags that start on their children (buttons on pages).
    virtual bool WantsDrag() const { return false; }
    // Hit by its own rect even without a raycast graphic (joystick area, page view).
    virtual bool IsRaycastArea() const { return false; }
    // Counts for UiSystem::IsPointerOverInteractable (the joystick area does not).
    virtual bool CountsAsControl() const { return true; }
};

class UiBehaviour {
public:
    virtual ~UiBehaviour() = default;
    // After this object's rect is computed and before its children's: place children.
    virtual void OnUiLayout(RectTransform& self) { (void)self; }
    // Once a frame, unscaled time, so that the interface runs while the game is paused.
    virtual void OnUiTick(float unscaledDtSec) { (void)unscaledDtSec; }
};

}  // namespace engine
