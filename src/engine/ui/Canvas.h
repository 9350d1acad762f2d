#pragma once
// The root of an interface tree: scales reference units to the window and orders canvases.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0.5f;  // 0 matches width, 1 height
    int SortingOrder = 0;             // higher draws on top and is hit first

    float ScaleFactor() const { return _scaleFactor; }
    // The screen in canvas units (valid after a layout).
    Vec2 CanvasSize() const { return _canvasSize; }
    // Window fraction (0,0 top left) to canvas units (0,0 bottom left) and back.
    Vec2 FractionToCanvas(const Vec2& fraction) const {
        return {fraction.x * _canvasSize.x, (1.0f - fraction.y) * _canvasSize.y};
    }
    Vec2 CanvasToFraction(const Vec2& p) const {
        return {_canvasSize.x > 0 ? p.x / _canvasSize.x : 0, _canvasSize.y > 0 ? 1.0f - p.y / _canvasSize.y : 0};
    }

    // Join and leave the interface system's list of canvases (UiSystem.cpp), so that a layout never
    // searches the scene for them.
    void OnEnable() override;
    void OnDisable() override;

    // Set by the layout pass.
    void SetComputed(float scaleFactor, const Vec2& canvasSize) {
        _scaleFactor = scaleFactor;
        _canvasSize = canvasSize;
    }

private:
    float _scaleFactor = 1.0f;
    Vec2 _canvasSize{1080, 1920};
};

}  // namespace engine
