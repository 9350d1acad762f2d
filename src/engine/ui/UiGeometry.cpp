/*
 * Stateless functions that turn placements, pointers and times into positions. LayoutChild works
 * from the root frame downwards, each result's Frame serving as the parent of the next level, and
 * AnchoredPositionFor inverts its pivot step.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// In an 800 wide root, centred anchors and pivot with SizeDelta 100 and offset 10 put the pivot at
// 410 and the rect at 360..460.
UiLayout LayoutChild(const UiFrame& parent, const RectPlacement& placement, const Vec2& localScale) {
    Vec2 anchorLo = parent.LocalMin + placement.AnchorMin * parent.LocalSize;
    Vec2 anchorHi = parent.LocalMin + placement.AnchorMax * parent.LocalSize;
    Vec2 size = (anchorHi - anchorLo) + placement.SizeDelta;
    Vec2 pivotPos = anchorLo + (anchorHi - anchorLo) * placement.Pivot + placement.AnchoredPosition;

    UiLayout out;
    out.PivotInParent = pivotPos;
    out.Frame.Origin = parent.Origin + parent.Scale * pivotPos;
    out.Frame.Scale = parent.Scale * localScale;
    // The pivot is the local origin, which is why scaling leaves it in place.
    out.Frame.LocalMin = -placement.Pivot * size;
    out.Frame.LocalSize = size;
    Vec2 a = out.Frame.Origin + out.Frame.Scale * out.Frame.LocalMin;
    Vec2 b = out.Frame.Origin + out.Frame.Scale * (out.Frame.LocalMin + size);
    // A negative scale mirrors the rect; keep Min the lower corner so hit tests still work.
    out.Rect.Min = glm::min(a, b);
    out.Rect.Size = glm::abs(b - a);
    return out;
}

UiFrame RootFrame(const Vec2& canvasSize) {
    UiFrame f;
    f.LocalSize = canvasSize;
    return f;
}

float CanvasScaleFactor(int screenWidth, int screenHeight, const Vec2& referenceResolution, float match) {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float m = math::Clamp01(match);
    float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // Twice the reference width at the same height with match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

Vec2 AnchoredPositionFor(const UiFrame& parent, const RectPlacement& placement, const Vec2& canvasPoint) {
    Vec2 scale = parent.Scale;
    // A collapsed axis counts as scale 1 to avoid dividing by zero.
    if (scale.x == 0) scale.x = 1;
    if (scale.y == 0) scale.y = 1;
    Vec2 local = (canvasPoint - parent.Origin) / scale;
    Vec2 anchorLo = parent.LocalMin + placement.AnchorMin * parent.LocalSize;
    Vec2 anchorHi = parent.LocalMin + placement.AnchorMax * parent.LocalSize;
    return local - (anchorLo + (anchorHi - anchorLo) * placement.Pivot);
}

int TopmostHit(const std::vector<HitEntry>& drawOrdered, const Vec2& point) {
    // Walks backwards because later entries are drawn on top.
    for (int i = static_cast<int>(drawOrdered.size()) - 1; i >= 0; --i)
        if (drawOrdered[i].Raycast && drawOrdered[i].Rect.Contains(point)) return i;
    return -1;
}

UiRect LinearFillRect(const UiRect& rect, FillMethod method, int origin, float amount) {
    float a = math::Clamp01(amount);
    UiRect r = rect;
    if (method == FillMethod::Horizontal) {
        r.Size.x = rect.Size.x * a;
        // Moves Min so the right edge stays put: width 200 at 0.25 leaves 50, starting 150 further
        // right.
        if (origin == 1) r.Min.x = rect.Min.x + rect.Size.x - r.Size.x;
    } else if (method == FillMethod::Vertical) {
        r.Size.y = rect.Size.y * a;
        if (origin == 1) r.Min.y = rect.Min.y + rect.Size.y - r.Size.y;
    }
    return r;
}

bool RadialFillCovers(const UiRect& rect, int origin, bool clockwise, float amount, const Vec2& point) {
    float a = math::Clamp01(amount);
    if (a >= 1.0f) return rect.Contains(point);
    if (a <= 0.0f || !rect.Contains(point)) return false;
    Vec2 d = point - rect.Center();
    // The centre has no angle, so any partial fill above zero covers it.
    if (d.x == 0 && d.y == 0) return true;
    // Angle of the start direction (bottom, right, top, left), counter-clockwise from +x, y up.
    static const float START_DEG[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // The double modulo also maps negative origins into 0..3, so -1 becomes 3.
    float start = START_DEG[((origin % 4) + 4) % 4];
    float angle = std::atan2(d.y, d.x) * math::RAD2DEG;
    float swept = clockwise ? start - angle : angle - start;
    // Wrapped into one turn. From the top, clockwise at 0.25, a point to the right is swept 90 and
    // covered; one to the left gives -90, wraps to 270 and is not.
    swept = math::Repeat(swept, 360.0f);
    return swept <= a * 360.0f;
}

Vec2 JoystickDirection(const Vec2& pressPoint, const Vec2& pointer, float radius, float deadZone) {
    if (radius <= 0) return {0, 0};
    Vec2 d = (pointer - pressPoint) / radius;
    float len = glm::length(d);
    // The length check also keeps a zero vector out when the dead zone is 0. With radius 50, a 20
    // unit drag gives length 0.4, and 100 units are cut to 1.
    if (len < deadZone || len <= 0.0f) return {0, 0};
    if (len > 1.0f) d /= len;
    return d;
}

int SnapPage(float position, float velocityPagesPerSec, float swipeThresholdPagesPerSec, int dragStartPage,
             int pageCount) {
    if (pageCount <= 0) return 0;
    int target;
    if (std::abs(velocityPagesPerSec) > swipeThresholdPagesPerSec)
        target = dragStartPage + (velocityPagesPerSec > 0 ? 1 : -1);
    else target = static_cast<int>(std::lround(position));
    return std::clamp(target, 0, pageCount - 1);
}

Vec2 CoinIconPosition(const Vec2& start, const Vec2& spread, const Vec2& target, float t, float burstEnd,
                      float arrival) {
    if (t <= 0) return start;
    // A burstEnd of 0 skips this branch, so the division is never by zero. Halfway through, the
    // ease-out has covered 0.75 of the way to spread; the later ease-in covers 0.25 at its own
    // midpoint.
    if (t < burstEnd) {
        float u = t / burstEnd;
        float e = 1.0f - (1.0f - u) * (1.0f - u);
        return start + (spread - start) * e;
    }
    if (t >= arrival) return target;
    float span = arrival - burstEnd;
    float u = span > 0 ? (t - burstEnd) / span : 1.0f;
    return spread + (target - spread) * (u * u);
}

}  // namespace engine::ui
