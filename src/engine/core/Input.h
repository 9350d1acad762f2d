#pragma once
// Pointer and keyboard state for one frame. Events come from the window (SDL) or from an input script in
// headless runs; both feed the same queue, applied at the start of each frame.
// Pointer positions are fractions of the window (0,0 top left, 1,1 bottom right); ScreenPosition()
// converts to pixels with y up from the bottom, as interface code expects.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit, Text };

struct InputEvent {
    InputEventType type;
    Vec2 position{0, 0};  // window fraction, pointer events only
    std::string key;      // key name, key events only ("1", "Escape", "Space", "A" ...); Text: the typed UTF-8
    int pointerId = 0;    // 0 is the primary pointer (mouse or first finger)
};

// One entry of what was typed this frame, in order: text, or a key pressed (for editing keys such as
// "Backspace" that must apply between the characters typed around them).
struct TypedEntry {
    bool IsText = false;
    std::string Value;  // UTF-8 text, or the key name
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};  // pixels, y up
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
public:
    void Queue(const InputEvent& e) { _queue.push_back(e); }
    // What has been queued for the next frame, in order (a session recording reads it before the frame).
    const std::vector<InputEvent>& Pending() const { return _queue; }
    // Applies queued events: called by the engine at the start of a frame.
    void BeginFrame();

    bool PointerDown() const { return _pointerDown; }  // pressed this frame
    bool PointerHeld() const { return _pointerHeld; }  // currently pressed
    bool PointerUp() const { return _pointerUp; }      // released this frame
    Vec2 PointerFraction() const { return _pointer; }  // window fraction, y down
    Vec2 ScreenPosition() const;                       // pixels, y up
    const std::vector<Touch>& Touches() const { return _touches; }

    // While a text field takes the typing, keys that type a character are not reported as key presses,
    // so typing "2" into a field does not also fire a game shortcut on "2".
    bool GetKeyDown(const std::string& key) const { return !Captured(key) && _keysDown.count(key) > 0; }
    bool GetKey(const std::string& key) const { return !Captured(key) && _keysHeld.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return !Captured(key) && _keysUp.count(key) > 0; }
    void SetTextCapture(bool capture) { _textCapture = capture; }
    bool TextCapture() const { return _textCapture; }
    bool QuitRequested() const { return _quit; }
    // Text typed and keys pressed this frame, in the order they came.
    const std::vector<TypedEntry>& Typed() const { return _typed; }

    void SetScreenSize(int width, int height) {
        _width = width;
        _height = height;
    }
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }

private:
    std::vector<InputEvent> _queue;
    bool _pointerDown = false, _pointerHeld = false, _pointerUp = false, _quit = false;
    Vec2 _pointer{0.5f, 0.5f};
    std::vector<Touch> _touches;
    std::unordered_set<std::string> _keysDown, _keysHeld, _keysUp;
    std::vector<TypedEntry> _typed;
    bool _textCapture = false;
    bool Captured(const std::string& key) const { return _textCapture && (key.size() == 1 || key == "Space"); }
    int _width = 540, _height = 960;
};

}  // namespace engine
