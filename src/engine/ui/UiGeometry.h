#pragma once
// Pure interface geometry: anchoring, canvas scaling, hit testing, fill shapes, joystick math, page
// snapping and the coin flight path. Canvas units have their origin at the bottom left with y up; one
// unit is one pixel of the reference resolution.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Canvas2D.h"

namespace engine {

struct UiRect {
    Vec2 Min{0, 0};  // bottom left, canvas units
    Vec2 Size{0, 0};

    Vec2 Max() const { return Min + Size; }
    Vec2 Center() const { return Min + Size * 0.5f; }
    // A rect without area contains nothing, not even the point it collapsed to (a window shrunk to scale
    // 0 must not take a press at its centre).
    bool IsEmpty() const { return Size.x <= 0 || Size.y <= 0; }
    bool Contains(const Vec2& p) const {
        return !IsEmpty() && p.x >= Min.x && p.y >= Min.y && p.x <= Min.x + Size.x && p.y <= Min.y + Size.y;
    }
    // Shared area larger than a hair: rects that only touch at an edge do not overlap.
    bool Overlaps(const UiRect& o, float tolerance = 0.5f) const {
        if (IsEmpty() || o.IsEmpty()) return false;
        return Min.x + tolerance < o.Max().x && o.Min.x + tolerance < Max().x && Min.y + tolerance < o.Max().y &&
               o.Min.y + tolerance < Max().y;
    }
};

// Where a parent's local frame sits in canvas units: canvas = Origin + Scale * local. LocalMin and
// LocalSize are the parent's own rect in that local frame (its pivot is the local origin).
struct UiFrame {
    Vec2 Origin{0, 0};
    Vec2 Scale{1, 1};
    Vec2 LocalMin{0, 0};
    Vec2 LocalSize{0, 0};
};

struct RectPlacement {
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{0, 0};
    Vec2 SizeDelta{100, 100};
};

struct UiLayout {
    UiFrame Frame;             // the element's own frame (for its children)
    UiRect Rect;               // the element's rect in canvas units
    Vec2 PivotInParent{0, 0};  // the pivot's position in the parent's local frame
};

namespace ui {

// Places an element inside its parent: anchors stretch over the parent rect, the pivot lands at the
// anchor reference point plus AnchoredPosition, and localScale scales about the pivot.
UiLayout LayoutChild(const UiFrame& parent, const RectPlacement& placement, const Vec2& localScale);
// The root frame of a canvas covering the whole screen.
UiFrame RootFrame(const Vec2& canvasSize);
// Scale factor from reference units to window pixels, interpolating width and height matching in log
// space (0: match width, 1: match height) so that a window twice as large both ways doubles the scale.
float CanvasScaleFactor(int screenWidth, int screenHeight, const Vec2& referenceResolution, float match);
// The AnchoredPosition that puts an element's pivot at `canvasPoint`.
Vec2 AnchoredPositionFor(const UiFrame& parent, const RectPlacement& placement, const Vec2& canvasPoint);

// Hit testing: entries in drawing order; the last raycastable entry containing the point wins.
struct HitEntry {
    UiRect Rect;
    bool Raycast = true;
};
int TopmostHit(const std::vector<HitEntry>& drawOrdered, const Vec2& point);

// The visible part of a horizontally or vertically filled rect (origin: 0 left/bottom, 1 right/top).
UiRect LinearFillRect(const UiRect& rect, FillMethod method, int origin, float amount);
// Whether a point of the rect is covered by a radial fill. Origin 0 bottom, 1 right, 2 top, 3 left.
bool RadialFillCovers(const UiRect& rect, int origin, bool clockwise, float amount, const Vec2& point);

// Joystick direction from the press point to the pointer: length delta/radius clamped to 1, and zero
// while that length is below the dead zone.
Vec2 JoystickDirection(const Vec2& pressPoint, const Vec2& pointer, float radius, float deadZone);

// The page a released drag settles on. `position` is the scroll in pages (0 = first page), velocity in
// pages per second (positive towards later pages). A swipe faster than the threshold moves one page from
// where the drag started in its direction; otherwise the nearest page wins.
int SnapPage(float position, float velocityPagesPerSec, float swipeThresholdPagesPerSec, int dragStartPage,
             int pageCount);

// A coin icon's position: out from `start` to `spread` by burstEnd (ease out), then in to `target`,
// arriving at `arrival` (ease in). Times are seconds since the burst began.
Vec2 CoinIconPosition(const Vec2& start, const Vec2& spread, const Vec2& target, float t, float burstEnd,
                      float arrival);

}  // namespace ui
}  // namespace engine
