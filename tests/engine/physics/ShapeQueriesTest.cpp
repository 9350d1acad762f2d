/*
 * Checks ray and sphere-overlap queries directly on single shapes, without building a physics
 * world. Each test places a collider geometry with a position and rotation, then compares the
 * hit's distance and normal with values worked out by hand. Rays that miss, stop short or start
 * inside a shape must give an empty result.
 */
#include "engine/physics/ShapeQueries.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float EPS = 1e-5f;

TEST(ShapeQueries, RayEntersRotatedBoxThroughTheRightFace) {
    WorldShape box = WorldShape::FromGeometry(ColliderGeometry::Box({0, 0, 1}, {2, 4, 2}), {5, 0, 0},
                                              math::AngleAxis(90, {0, 1, 0}));
    // Rotated 90 degrees about y: local +z points to world +x, so the centre sits at (6, 0, 0) and the
    // box spans x 5..7, z -1..1 (its 4-unit height stays on y).
    EXPECT_NEAR(box.Center.x, 6.0f, EPS);
    auto hit = shape_queries::Ray(box, {0, 0, 0}, {1, 0, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 5.0f, EPS);
    EXPECT_NEAR(hit->Normal.x, -1.0f, EPS);
    // Straight down onto the top face at y = 2: 10 - 2 = 8.
    hit = shape_queries::Ray(box, {6, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 8.0f, EPS);
    EXPECT_NEAR(hit->Normal.y, 1.0f, EPS);
    // The near face is 5 away, so a reach of 4.9 falls just short.
    EXPECT_FALSE(shape_queries::Ray(box, {0, 0, 0}, {1, 0, 0}, 4.9f));
    EXPECT_FALSE(shape_queries::Ray(box, {6, 0, 0}, {1, 0, 0}, 10));  // from inside
    EXPECT_FALSE(shape_queries::Ray(box, {0, 3, 0}, {1, 0, 0}, 10));  // parallel, above
}

TEST(ShapeQueries, RayAgainstCapsuleCoreAndCaps) {
    // The height of 3 includes both caps: the shape spans y -1.5..1.5, with cap centres at y = -1
    // and 1.
    WorldShape capsule = WorldShape::FromGeometry(ColliderGeometry::Capsule({0, 0, 0}, 0.5f, 3.0f, Axis::Y), {0, 0, 0},
                                                  math::Identity());
    auto side = shape_queries::Ray(capsule, {-5, 0.5f, 0}, {1, 0, 0}, 10);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->Distance, 4.5f, EPS);
    EXPECT_NEAR(side->Normal.x, -1.0f, EPS);
    auto top = shape_queries::Ray(capsule, {0, 5, 0}, {0, -1, 0}, 10);  // along the axis
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->Distance, 3.5f, EPS);
    EXPECT_NEAR(top->Normal.y, 1.0f, EPS);
    auto cap = shape_queries::Ray(capsule, {-5, 1.3f, 0}, {1, 0, 0}, 10);  // beside the upper cap
    ASSERT_TRUE(cap);
    // The ray passes 0.3 above the cap centre, where the half-width is sqrt(0.25 - 0.09) = 0.4, so
    // it hits at 4.6.
    EXPECT_NEAR(cap->Distance, 5.0f - std::sqrt(0.25f - 0.09f), EPS);
    EXPECT_FALSE(shape_queries::Ray(capsule, {0, 0, 0}, {1, 0, 0}, 10));
    EXPECT_FALSE(shape_queries::Ray(capsule, {-5, 2.1f, 0}, {1, 0, 0}, 10));
}

TEST(ShapeQueries, SphereRayAndOverlap) {
    WorldShape sphere = WorldShape::FromGeometry(ColliderGeometry::Sphere({1, 0, 0}, 2), {0, 0, 0}, math::Identity());
    auto hit = shape_queries::Ray(sphere, {1, 0, -10}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 8.0f, EPS);
    EXPECT_FALSE(shape_queries::Ray(sphere, {1, 0, 2}, {0, 0, 1}, 20));  // on the surface, leaving
    // The radii add up to 4, so centres 3.9 apart overlap and 4.1 apart do not.
    EXPECT_TRUE(shape_queries::SphereOverlaps(sphere, {1, 0, 3.9f}, 2));
    EXPECT_FALSE(shape_queries::SphereOverlaps(sphere, {1, 0, 4.1f}, 2));
}

}  // namespace
}  // namespace engine
