#pragma once
// A camera-facing polyline ("LineRenderer"): aim lines, trajectory previews. Positions are world
// points, or points in the object's space when UseWorldSpace is off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/scene/EnabledList.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<Vec3> Positions;
    float StartWidth = 0.1f, EndWidth = 0.1f;
    Color StartColor{1.0f}, EndColor{1.0f};
    bool Loop = false;
    bool UseWorldSpace = true;
    bool Additive = false;  // additive blending instead of alpha
    int SortingOrder = 0;

    ~LineRenderer() override;
    static const std::vector<LineRenderer*>& All() { return EnabledList<LineRenderer>::Items(); }

    void SetPositions(const std::vector<Vec3>& positions) { Positions = positions; }
    void SetWidth(float width) { StartWidth = EndWidth = width; }
    void SetColor(const Color& color) { StartColor = EndColor = color; }

    // This frame's ribbon, built into storage kept between frames (no allocation once warm).
    const LineParams& BuildParams();

    void OnEnable() override;
    void OnDisable() override;
    size_t& ListSlot() { return _listSlot; }

private:
    LineParams _params;
    size_t _listSlot = EnabledList<LineRenderer>::NOT_LISTED;
};

}  // namespace engine
