#include "gameplay/attacks/RayPredictor.h"

#include "engine/assets/Fields.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/physics/scene/Physics.h"
#include "engine/render/scene/LineRenderer.h"

namespace Quorlin::Dunmarrow {

namespace {
// A reflected ray starts this far off the wall it left, so that it does not hit that wall again at
// distance 0. The distance is added back to the hit distances, keeping the length exact.
constexpr float REFLECT_NUDGE = 1e-3f;
}  // namespace

std::vector<engine::Vec3> RayPredictor::GetPoints(const engine::Vec3& offset, float& sumDistance) const {
    sumDistance = 0.0f;
    std::vector<engine::Vec3> points;
    const engine::Transform& from = MovedTransform ? MovedTransform->transform() : transform();
    engine::Vec3 origin = from.Position();
    engine::Vec3 direction = from.Forward();
    points.push_back(origin + offset);
    float nudge = 0.0f;  // how far the current origin sits past the last reflection point
    for (int i = 0; i <= MaxReflectsCount; ++i) {
        engine::Physics::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, direction, MaxRaycastDistance - nudge, RaycastLayerMask, hit)) {
            sumDistance += MaxRaycastDistance;
            points.push_back(origin - direction * nudge + direction * MaxRaycastDistance + offset);
            break;
        }
        const float distance = hit.distance + nudge;
        if (hit.tag == ReflectTag) {
            sumDistance += distance;
            points.push_back(hit.point + offset);
            direction = glm::reflect(direction, hit.normal);
            nudge = REFLECT_NUDGE;
            origin = hit.point + direction * nudge;
            continue;
        }
        if (hit.tag == NonReflectTag) {
            sumDistance += distance;
            points.push_back(hit.point + offset);
        }
        break;
    }
    return points;
}

void RayPredictor::OnFrame() {
    if (!Line) return;
    float length = 0.0f;
    _linePoints = GetPoints(LineOffset, length);
    Line->SetPositions(_linePoints);
}

void RayPredictor::RegisterType() {
    engine::Register<RayPredictor>("RayPredictor")
        .Field("RaycastLayerMask", &RayPredictor::RaycastLayerMask)
        .Field("MaxRaycastDistance", &RayPredictor::MaxRaycastDistance)
        .Field("MovedTransform", &RayPredictor::MovedTransform)
        .Field("MaxReflectsCount", &RayPredictor::MaxReflectsCount)
        .Field("ReflectTag", &RayPredictor::ReflectTag)
        .Field("NonReflectTag", &RayPredictor::NonReflectTag)
        .Field("Line", &RayPredictor::Line)
        .Field("LineOffset", &RayPredictor::LineOffset);
}

}  // namespace Quorlin::Dunmarrow
