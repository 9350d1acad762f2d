#pragma once
// Predicts the path of a path attack: a ray from MovedTransform along its forward axis, MaxRaycastDistance
// long per cast, reflected off surfaces tagged ReflectTag up to MaxReflectsCount times and ended at a
// surface tagged NonReflectTag. Any other surface hit ends the path without a point there.
//
// A path has at most MaxReflectsCount + 2 points: the start, then either MaxReflectsCount + 1 reflection
// points or fewer reflections and one end point. When the casts run out after a reflection the path ends
// at that reflection (the last reflected ray is not extended).
//
// With a Line set, the prediction is drawn every frame (lifted by LineOffset) so the player can aim.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/scene/LayerMask.h"

namespace engine {
class LineRenderer;
}

namespace Quorlin::Dunmarrow {

class RayPredictor : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::LayerMask RaycastLayerMask;
    float MaxRaycastDistance = 5.0f;  // length of each cast; the attack controller sets it from the power
    engine::Ref<engine::GameObject> MovedTransform;  // the ray starts at its position along its forward
    int MaxReflectsCount = 2;
    std::string ReflectTag = "Reflect";
    std::string NonReflectTag = "NonReflect";
    engine::Ref<engine::LineRenderer> Line;  // optional path display
    engine::Vec3 LineOffset{0.0f, 0.1f, 0.0f};

    // The predicted path, each point shifted by `offset`, and its length (sum of the casts' lengths).
    std::vector<engine::Vec3> GetPoints(const engine::Vec3& offset, float& sumDistance) const;

    void OnFrame() override;

private:
    std::vector<engine::Vec3> _linePoints;  // kept between frames for the display
};

}  // namespace Quorlin::Dunmarrow
