/*
 * Fills the parent, or solves for the offset that puts the pivot at a canvas point.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
}

void RectTransform::SetPivotCanvasPosition(const Vec2& canvasPoint) {
    AnchoredPosition = ui::AnchoredPositionFor(_parentFrame, Placement(), canvasPoint);
    Vec3 s = transform().LocalScale();
    // Recomputed at once so WorldRect and Frame match the move.
    _layout = ui::LayoutChild(_parentFrame, Placement(), Vec2(s.x, s.y));
}

}  // namespace engine
