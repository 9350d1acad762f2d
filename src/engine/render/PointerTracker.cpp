/*
 * Filters raw input by ownership: a press claims the free pointer, and only the owner's moves and
 * release are passed on. Accepted reports go through Emit, which stores the clamped position and
 * appends an event to the caller's list. Each PointerDown is therefore followed by one PointerUp
 * before the next PointerDown.
 */
#include "engine/render/PointerTracker.h"

namespace engine {

namespace {
Vec2 Clamp(const Vec2& p) { return {math::Clamp01(p.x), math::Clamp01(p.y)}; }
}  // namespace

void PointerTracker::Emit(WindowEvent::Type type, const Vec2& position, std::vector<WindowEvent>& out) {
    // A drag that leaves the window at x = 1.2 is reported at 1.0.
    _position = Clamp(position);
    WindowEvent e;
    e.Kind = type;
    e.Position = _position;
    out.push_back(e);
}

void PointerTracker::MouseDown(const Vec2& position, bool synthetic, std::vector<WindowEvent>& out) {
    if (synthetic || _owner != Owner::None) return;
    _owner = Owner::Mouse;
    Emit(WindowEvent::Type::PointerDown, position, out);
}

void PointerTracker::MouseMove(const Vec2& position, bool synthetic, std::vector<WindowEvent>& out) {
    if (synthetic || _owner != Owner::Mouse) return;
    Emit(WindowEvent::Type::PointerMove, position, out);
}

void PointerTracker::MouseUp(const Vec2& position, bool synthetic, std::vector<WindowEvent>& out) {
    if (synthetic || _owner != Owner::Mouse) return;
    _owner = Owner::None;
    Emit(WindowEvent::Type::PointerUp, position, out);
}

void PointerTracker::TouchDown(int64_t finger, const Vec2& position, std::vector<WindowEvent>& out) {
    // A second finger is ignored for its whole stay: it does not take over when the first lifts,
    // because only a new press claims the pointer.
    if (_owner != Owner::None) return;
    _owner = Owner::Touch;
    _finger = finger;
    Emit(WindowEvent::Type::PointerDown, position, out);
}

void PointerTracker::TouchMove(int64_t finger, const Vec2& position, std::vector<WindowEvent>& out) {
    if (_owner != Owner::Touch || finger != _finger) return;
    Emit(WindowEvent::Type::PointerMove, position, out);
}

void PointerTracker::TouchUp(int64_t finger, const Vec2& position, std::vector<WindowEvent>& out) {
    if (_owner != Owner::Touch || finger != _finger) return;
    _owner = Owner::None;
    Emit(WindowEvent::Type::PointerUp, position, out);
}

void PointerTracker::Cancel(std::vector<WindowEvent>& out) {
    if (_owner == Owner::None) return;
    _owner = Owner::None;
    // No new report comes with a cancel, so the release happens at the last emitted position.
    Emit(WindowEvent::Type::PointerUp, _position, out);
}

}  // namespace engine
