#pragma once
// Turns raw mouse and touch reports into one primary pointer. SDL repeats every touch as a synthetic mouse
// event, so those copies are dropped and touch drives the pointer itself; while one source (the mouse or a
// finger) holds the pointer down, other sources are ignored until it is released. Moves are reported only
// while the pointer is down, which is all the floating joystick and the buttons need.
#include <cstdint>
#include <vector>

#include "engine/render/WindowEvent.h"

namespace engine {

class PointerTracker {
public:
    // Positions are window fractions. `synthetic` marks mouse events that SDL generated from touches.
    void MouseDown(const Vec2& position, bool synthetic, std::vector<WindowEvent>& out);
    void MouseMove(const Vec2& position, bool synthetic, std::vector<WindowEvent>& out);
    void MouseUp(const Vec2& position, bool synthetic, std::vector<WindowEvent>& out);
    void TouchDown(int64_t finger, const Vec2& position, std::vector<WindowEvent>& out);
    void TouchMove(int64_t finger, const Vec2& position, std::vector<WindowEvent>& out);
    void TouchUp(int64_t finger, const Vec2& position, std::vector<WindowEvent>& out);
    // Releases a held pointer, e.g. when the window loses focus mid-drag, so the game never sees a stuck press.
    void Cancel(std::vector<WindowEvent>& out);

    bool IsDown() const { return _owner != Owner::None; }
    Vec2 Position() const { return _position; }

private:
    enum class Owner { None, Mouse, Touch };
    void Emit(WindowEvent::Type type, const Vec2& position, std::vector<WindowEvent>& out);

    Owner _owner = Owner::None;
    int64_t _finger = 0;
    Vec2 _position{0, 0};
};

}  // namespace engine
