/*
 * Turns the events queued since the last frame into the state that is read during this one.
 * BeginFrame clears what lasts a single frame, ages the touches, then replays the queue in order;
 * held keys and the held pointer carry over. Touch pixels are computed during the replay, so the
 * screen size must be set before it, while ScreenPosition converts on each read.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::BeginFrame() {
    _pointerDown = false;
    _pointerUp = false;
    _keysDown.clear();
    _keysUp.clear();
    _typed.clear();
    // Touches that ended last frame are gone; the others are stationary until they move.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : _touches) t.phase = Touch::Phase::Stationary;

    // Flips y as it scales: at 540 by 960, the fraction (0.25, 0.25) becomes (135, 720).
    auto toPixels = [this](Vec2 f) { return Vec2(f.x * _width, (1.0f - f.y) * _height); };
    for (const InputEvent& e : _queue) {
        switch (e.type) {
            case InputEventType::PointerDown:
                // Only pointer 0 drives the single-pointer state, but each pointer adds a touch.
                if (e.pointerId == 0) {
                    _pointerDown = true;
                    _pointerHeld = true;
                    _pointer = e.position;
                }
                _touches.push_back({e.pointerId, toPixels(e.position), Touch::Phase::Began});
                break;
            case InputEventType::PointerMove:
                if (e.pointerId == 0) _pointer = e.position;
                for (auto& t : _touches)
                    if (t.fingerId == e.pointerId) {
                        t.position = toPixels(e.position);
                        // A touch that began this frame stays Began even if it also moved, so its
                        // start is not lost; only the position follows.
                        if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
                    }
                break;
            case InputEventType::PointerUp:
                if (e.pointerId == 0) {
                    // Press and release in one batch leave both down and up set, with held false.
                    _pointerUp = true;
                    _pointerHeld = false;
                }
                for (auto& t : _touches)
                    if (t.fingerId == e.pointerId) t.phase = Touch::Phase::Ended;
                break;
            case InputEventType::KeyDown:
                _keysDown.insert(e.key);
                _keysHeld.insert(e.key);
                _typed.push_back({false, e.key});
                break;
            case InputEventType::KeyUp:
                _keysUp.insert(e.key);
                _keysHeld.erase(e.key);
                break;
            case InputEventType::Quit: _quit = true; break;
            case InputEventType::Text:
                if (!e.key.empty()) _typed.push_back({true, e.key});
                break;
        }
    }
    _queue.clear();
}

Vec2 Input::ScreenPosition() const { return Vec2(_pointer.x * _width, (1.0f - _pointer.y) * _height); }

}  // namespace engine
