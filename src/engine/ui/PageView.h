#pragma once
// A horizontally snapping pager: the children of Content are pages as wide as this view. Drags scroll,
// a release settles on the nearest page or, after a fast swipe, on the neighbour in the swipe's
// direction. OnPageTarget(page) runs whenever a page becomes the target, before it snaps there.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHooks.h"

namespace engine {

class PageView : public Component, public UiPointerHandler, public UiBehaviour {
public:
    Ref<RectTransform> Content;
    float SwipeVelocityThreshold = 1.5f;  // pages per second
    float SnapSpeed = 12.0f;              // 1/s; higher settles faster
    Event<int> OnPageTarget;

    int CurrentPage() const { return _currentPage; }
    int PageCount() const;
    float ScrollPosition() const { return _scroll; }  // in pages
    bool IsDragging() const { return _dragging; }
    bool IsSettled() const { return !_dragging && _scroll == static_cast<float>(_currentPage); }
    void GoToPage(int page, bool animated);
    void NextPage() { GoToPage(_currentPage + 1, true); }
    void PreviousPage() { GoToPage(_currentPage - 1, true); }

    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiPointerDrag(const UiPointerEvent& e) override;
    void OnUiPointerUp(const UiPointerEvent& e) override;
    void OnUiPointerCancel() override;
    bool WantsDrag() const override { return true; }
    bool IsRaycastArea() const override { return true; }
    void OnUiLayout(RectTransform& self) override;
    void OnUiTick(float unscaledDtSec) override;

private:
    void Target(int page);
    float PageWidth() const { return _pageWidth > 0 ? _pageWidth : 1.0f; }

    int _currentPage = 0;
    float _scroll = 0;     // pages
    float _pageWidth = 0;  // canvas units of this view's local frame
    float _scaleX = 1;     // this view's canvas scale, to turn pointer moves into local units
    bool _dragging = false;
    float _dragStartScroll = 0;
    int _dragStartPage = 0;
    float _lastX = 0;
    float _velocity = 0;  // pages per second, positive towards later pages
};

}  // namespace engine
