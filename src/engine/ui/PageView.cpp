/*
 * Keeps a continuous scroll position and an integer target page, both measured in pages. While
 * dragging, the pointer sets the scroll directly; release picks a target through ui::SnapPage, and
 * each tick then eases the scroll towards it. Layout turns the scroll into an offset of Content
 * and records the width and scale that later drags divide by.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float OVERSCROLL_PAGES = 0.3f;  // how far a drag may pull past the first or last page
constexpr float SETTLE_EPSILON = 0.001f;
}  // namespace

int PageView::PageCount() const {
    RectTransform* content = Content.Get();
    return content ? content->transform().ChildCount() : 0;
}

void PageView::Target(int page) {
    int count = PageCount();
    page = count > 0 ? std::clamp(page, 0, count - 1) : 0;
    _currentPage = page;
    OnPageTarget.Invoke(page);
}

void PageView::GoToPage(int page, bool animated) {
    Target(page);
    // Reads _currentPage, not the argument, because Target has clamped it.
    if (!animated) _scroll = static_cast<float>(_currentPage);
}

void PageView::OnUiPointerDown(const UiPointerEvent& e) {
    _dragging = true;
    _dragStartScroll = _scroll;
    _dragStartPage = _currentPage;
    _lastX = e.Position.x;
    _velocity = 0;
}

// Scroll is worked out from the press point, so errors don't build up over frames. Moving left by
// half the on-screen page width adds 0.5; with three pages the result stays within -0.3..2.3.
void PageView::OnUiPointerDrag(const UiPointerEvent& e) {
    if (!_dragging) return;
    float width = PageWidth() * (_scaleX != 0 ? std::abs(_scaleX) : 1.0f);
    float maxScroll = std::max(0, PageCount() - 1) + OVERSCROLL_PAGES;
    _scroll = std::clamp(_dragStartScroll - (e.Position.x - e.PressPosition.x) / width, -OVERSCROLL_PAGES, maxScroll);
    if (e.DtSec > 0) {
        float instant = -(e.Position.x - _lastX) / width / e.DtSec;
        // Smoothed so that one jittery frame at the end of a slow drag does not read as a swipe.
        _velocity = 0.4f * _velocity + 0.6f * instant;
    }
    _lastX = e.Position.x;
}

void PageView::OnUiPointerUp(const UiPointerEvent&) {
    if (!_dragging) return;
    _dragging = false;
    Target(ui::SnapPage(_scroll, _velocity, SwipeVelocityThreshold, _dragStartPage, PageCount()));
}

void PageView::OnUiPointerCancel() {
    if (!_dragging) return;
    _dragging = false;
    // Velocity 0 makes a cancelled drag settle by position, not as a swipe.
    Target(ui::SnapPage(_scroll, 0, SwipeVelocityThreshold, _dragStartPage, PageCount()));
}

void PageView::OnUiLayout(RectTransform& self) {
    _pageWidth = self.LocalSize().x;
    _scaleX = self.Frame().Scale.x;
    RectTransform* content = Content.Get();
    if (!content) return;
    content->Stretch();
    content->AnchoredPosition.x = -_scroll * _pageWidth;
    int i = 0;
    for (GameObject* child : content->transform().Children()) {
        if (auto* page = child->GetComponent<RectTransform>()) {
            // Stretch zeroes AnchoredPosition, so the offset has to be set after it.
            page->Stretch();
            page->AnchoredPosition.x = static_cast<float>(i) * _pageWidth;
        }
        ++i;
    }
}

void PageView::OnUiTick(float dt) {
    int count = PageCount();
    if (count > 0 && _currentPage >= count) Target(count - 1);
    if (_dragging) return;
    float target = static_cast<float>(_currentPage);
    // Exponential easing keeps the speed independent of frame rate: at SnapSpeed 12 and dt 1/60, k
    // is about 0.18. The final snap lets IsSettled compare exactly.
    float k = 1.0f - std::exp(-SnapSpeed * std::max(dt, 0.0f));
    _scroll += (target - _scroll) * k;
    if (std::abs(target - _scroll) < SETTLE_EPSILON) _scroll = target;
}

}  // namespace engine
