/*
 * Hands the collider's Center and Radius over as sphere geometry.
 */
#include "engine/physics/scene/SphereCollider.h"

namespace engine {

ColliderGeometry SphereCollider::LocalGeometry() const { return ColliderGeometry::Sphere(Center, Radius); }

}  // namespace engine
