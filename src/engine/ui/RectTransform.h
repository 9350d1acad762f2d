#pragma once
// The interface placement of a scene object inside its parent rect. Scale comes from the object's
// Transform local scale. Rects are computed by UiSystem's layout each frame, in canvas units.
#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{0, 0};
    Vec2 SizeDelta{100, 100};

    RectPlacement Placement() const { return {AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta}; }
    // Stretches over the whole parent rect.
    void Stretch();

    // Results of the last layout.
    const UiRect& WorldRect() const { return _layout.Rect; }
    const UiFrame& Frame() const { return _layout.Frame; }
    const UiFrame& ParentFrame() const { return _parentFrame; }
    Vec2 LocalSize() const { return _layout.Frame.LocalSize; }
    // Moves the pivot to a canvas point by changing AnchoredPosition (valid after a layout).
    void SetPivotCanvasPosition(const Vec2& canvasPoint);

    // Called by the layout pass.
    void ApplyLayout(const UiFrame& parent, const UiLayout& layout) {
        _parentFrame = parent;
        _layout = layout;
    }

private:
    UiFrame _parentFrame;  // kept so that placement by canvas point can be inverted
    UiLayout _layout;
};

}  // namespace engine
