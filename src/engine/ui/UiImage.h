#pragma once
// A coloured rectangle, solid or showing a sprite, optionally partly filled. Named UiImage because
// engine::Image is the renderer's pixel buffer.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Canvas2D.h"

namespace engine {

class UiImage : public Component {
public:
    Color Tint{1.0f};
    std::string Sprite;  // sprite resource name; empty draws a solid rectangle
    FillMethod Fill = FillMethod::None;
    int FillOrigin = 0;  // see RectStyle::FillOrigin
    float FillAmount = 1.0f;
    bool FillClockwise = true;
    bool RaycastTarget = true;  // takes presses (and so hides what is below from them)
    // Turns the picture about its rect's centre, counter-clockwise on screen in degrees (a spinning
    // burst of light). Layout and presses keep the unturned rect.
    float RotationDeg = 0.0f;

    void SetFillAmount(float amount);
    void SetColor(const Color& c) { Tint = c; }
};

}  // namespace engine
