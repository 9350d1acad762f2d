#pragma once
// Exact ray and sphere tests against the three collider primitives, placed in world space.
//
// The world's queries use these instead of Bullet's convex casts: box faces then give exact normals
// (reflected paths depend on them), and a ray that starts inside or on the way out of a shape does not
// report it.
#include <optional>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A collider's primitive in world space.
struct WorldShape {
    ColliderShape Shape = ColliderShape::Box;
    Vec3 Center{0.0f};
    Quat Rotation = math::Identity();
    Vec3 HalfExtents{0.5f};  // box
    float Radius = 0.5f;     // sphere, capsule
    Vec3 SegmentA{0.0f};     // capsule: ends of its core segment
    Vec3 SegmentB{0.0f};

    // The primitive of `geometry` on a body at (bodyPosition, bodyRotation). Sizes are taken as
    // absolute values and kept above a tiny minimum.
    static WorldShape FromGeometry(const ColliderGeometry& geometry, const Vec3& bodyPosition,
                                   const Quat& bodyRotation);
};

struct ShapeRayHit {
    float Distance = 0.0f;
    Vec3 Normal{0.0f};
};

namespace shape_queries {

constexpr float MIN_EXTENT = 1e-4f;

// First entry of the ray (unit direction) into the shape within maxDistance; none when the origin is
// inside the shape or the ray misses.
std::optional<ShapeRayHit> Ray(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection,
                               float maxDistance);

// True when a sphere touches or overlaps the shape.
bool SphereOverlaps(const WorldShape& shape, const Vec3& center, float radius);

// The capsule's core segment half length for a total height and radius.
float CapsuleHalfSegment(float height, float radius);

}  // namespace shape_queries
}  // namespace engine
