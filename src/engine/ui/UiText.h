#pragma once
// A text label: UTF-8, laid out by the font given to UiSystem.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class UiText : public Component {
public:
    std::string Text;
    float FontSize = 36.0f;  // canvas units per em
    Color TextColor{1.0f};
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    bool Bold = false;  // drawn with the bold font when one is given
    // Drawn with the display face (titles, big numbers) when one is given and it has every glyph of
    // the text; otherwise as Bold says, so a missing glyph never shows as a box.
    bool Display = false;
    bool RaycastTarget = false;  // labels rarely should swallow presses
    // A rim around the glyphs, canvas units wide (0: none), for labels over the 3D scene, whose floor
    // may be as light as the text.
    float Outline = 0.0f;
    Color OutlineColor{0.0f, 0.0f, 0.0f, 0.6f};

    void SetText(const std::string& text) { Text = text; }
    TextAlignH AlignH() const { return static_cast<TextAlignH>(static_cast<int>(Alignment) % 3); }
    TextAlignV AlignV() const { return static_cast<TextAlignV>(static_cast<int>(Alignment) / 3); }
};

}  // namespace engine
