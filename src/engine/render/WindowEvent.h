#pragma once
// Input as the game sees it, free of SDL: the primary pointer (mouse or first finger), keys by name, quit.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct WindowEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit, Resized, Text };
    Type Kind = Type::Quit;
    Vec2 Position{0, 0};  // pointer events: window fractions, (0,0) top left, (1,1) bottom right
    // Key events: "1".."9", "0", "A".."Z", "Escape", "Space", "Return", "Left", "Right", "Up", "Down", "F1".. .
    // Text: the typed text, UTF-8 (the layout and input method decide it, not the key).
    std::string Key;
    int Width = 0, Height = 0;  // Resized: the new drawable size in pixels
};

}  // namespace engine
