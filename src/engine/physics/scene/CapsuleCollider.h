#pragma once
// A capsule: Center, Radius and total Height (caps included) along Direction in the object's frame.
// The height scales by the world scale along Direction, the radius by the larger of the other two.
#include "engine/physics/scene/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vec3 Center{0.0f};
    float Radius = 0.5f;
    float Height = 2.0f;
    Axis Direction = Axis::Y;

    ColliderGeometry LocalGeometry() const override;
};

}  // namespace engine
