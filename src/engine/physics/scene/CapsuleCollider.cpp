/*
 * Supplies the capsule's unscaled shape from its current field values.
 */
#include "engine/physics/scene/CapsuleCollider.h"

namespace engine {

ColliderGeometry CapsuleCollider::LocalGeometry() const {
    return ColliderGeometry::Capsule(Center, Radius, Height, Direction);
}

}  // namespace engine
