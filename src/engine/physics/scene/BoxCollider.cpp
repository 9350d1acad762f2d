/*
 * Supplies the box's unscaled shape from its current field values.
 */
#include "engine/physics/scene/BoxCollider.h"

namespace engine {

ColliderGeometry BoxCollider::LocalGeometry() const { return ColliderGeometry::Box(Center, Size); }

}  // namespace engine
