#pragma once
// A sphere: Center and Radius in the object's frame; the radius scales by the largest world scale axis.
#include "engine/physics/scene/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vec3 Center{0.0f};
    float Radius = 0.5f;

    ColliderGeometry LocalGeometry() const override;
};

}  // namespace engine
