#pragma once
// A box: Center and full Size in the object's frame, scaled by the object's world scale.
#include "engine/physics/scene/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 Center{0.0f};
    Vec3 Size{1.0f};

    ColliderGeometry LocalGeometry() const override;
};

}  // namespace engine
