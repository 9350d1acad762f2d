#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"

namespace engine::test {
namespace {

constexpr float EPS = 1e-4f;

void ExpectVec(const Vec3& actual, const Vec3& expected, float eps = EPS) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

using Raycasts = PhysicsFixture;

TEST_F(Raycasts, NearestHitReportsColliderTagPointNormalDistance) {
    Made near = Box(BodyType::Static, {0, 0, 5}, {2, 2, 2}, false, "Near");
    Box(BodyType::Static, {0, 0, 10}, {2, 2, 2}, false, "Far");
    auto hit = World.Raycast({0, 0, 0}, {0, 0, 3}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, near.Collider);
    EXPECT_EQ(hit->Body, near.Body);
    EXPECT_EQ(hit->Tag, "Near");
    EXPECT_NEAR(hit->Distance, 4.0f, EPS);
    ExpectVec(hit->Point, {0, 0, 4});
    ExpectVec(hit->Normal, {0, 0, -1});
    EXPECT_FALSE(World.Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
    EXPECT_FALSE(World.Raycast({0, 0, 0}, {0, 0, 0}, 20.0f));  // no direction
}

TEST_F(Raycasts, ARayDownTheSeamOfTouchingCellsHitsOne) {
    // A field of unit cells meets at x = 0.5 steps; a straight-down ray along a seam must still land.
    Box(BodyType::Kinematic, {-0.5f, 0, 0}, {1, 1, 1}, false, "Cell");
    Box(BodyType::Kinematic, {0.5f, 0, 0}, {1, 1, 1}, false, "Cell");
    Box(BodyType::Kinematic, {1.5f, 0, 0.7f}, {1, 1, 1}, false, "Cell");
    World.Step(0.02f);
    // Directions that are "straight down" only up to rounding, as a rotated transform hands them over.
    for (Vec3 origin : {Vec3(0, 5, 0), Vec3(1.0f, 5, 0.2f), Vec3(0.0f, 5, 0.5f), Vec3(1e-7f, 5, 0)}) {
        auto hit = World.Raycast(origin, {3e-8f, -1, -2e-8f}, 20.0f);
        ASSERT_TRUE(hit) << origin.x << "," << origin.z;
        EXPECT_NEAR(hit->Distance, 4.5f, EPS);
    }
}

TEST_F(Raycasts, LayerMaskAndTriggerMasking) {
    Box(BodyType::Static, {0, 0, 3}, {2, 2, 0.5f}, true, "Volume");
    Made wall = Box(BodyType::Static, {0, 0, 5}, {2, 2, 0.5f}, false, "Wall", 4);
    Made back = Box(BodyType::Static, {0, 0, 8}, {2, 2, 0.5f}, false, "Back", 5);

    EXPECT_EQ(World.Raycast({0, 0, 0}, {0, 0, 1}, 20)->Collider, wall.Collider);  // trigger skipped
    EXPECT_EQ(World.Raycast({0, 0, 0}, {0, 0, 1}, 20, ALL_LAYERS, true)->Tag, "Volume");
    EXPECT_EQ(World.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerBit(5))->Collider, back.Collider);
    EXPECT_FALSE(World.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerBit(6)));
    // The trigger is on layer 0: a mask without it drops it even when triggers are included.
    EXPECT_EQ(World.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerBit(4), true)->Collider, wall.Collider);
    World.SetColliderEnabled(wall.Collider, false);
    EXPECT_EQ(World.Raycast({0, 0, 0}, {0, 0, 1}, 20)->Collider, back.Collider);
}

TEST_F(Raycasts, AllHitsNearestFirstAndShapesOfEveryKind) {
    Box(BodyType::Static, {0, 0, 9}, {2, 2, 2});
    Sphere(BodyType::Static, {0, 0, 5}, 1.0f);
    Make(BodyType::Static, {0, 0, 2}, ColliderGeometry::Capsule({0, 0, 0}, 0.5f, 3.0f, Axis::X), false, "", 0);
    auto hits = World.RaycastAll({0, 0, -1}, {0, 0, 1}, 50);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].Distance, 2.5f, EPS);  // capsule side
    EXPECT_NEAR(hits[1].Distance, 5.0f, EPS);  // sphere
    EXPECT_NEAR(hits[2].Distance, 9.0f, EPS);  // box face
    for (const auto& h : hits) ExpectVec(h.Normal, {0, 0, -1});
}

TEST_F(Raycasts, RayStartingInsideAColliderIgnoresIt) {
    Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, false, "Inside");
    Box(BodyType::Static, {0, 0, 5}, {2, 2, 2}, false, "Next");
    auto hit = World.Raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Tag, "Next");
    // Starting exactly on the surface and leaving it: the surface is not hit again.
    hit = World.Raycast({0, 0, 1}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Tag, "Next");
}

TEST_F(Raycasts, SeesRotatedAndTeleportedAndSteppedBodies) {
    BodyDesc desc;
    desc.Type = BodyType::Static;
    desc.Position = {0, 0, 5};
    desc.Rotation = math::AngleAxis(45, {0, 1, 0});
    BodyId body = World.CreateBody(desc);
    ColliderDesc box;
    box.Geometry = ColliderGeometry::Box({0, 0, 0}, {2, 2, 2});
    World.CreateCollider(body, box);
    auto hit = World.Raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 5.0f - std::sqrt(2.0f), 1e-3f);  // the box's edge faces the ray
    World.SetPosition(body, {0, 0, 10});
    EXPECT_NEAR(World.Raycast({0, 0, 0}, {0, 0, 1}, 20)->Distance, 10.0f - std::sqrt(2.0f), 1e-3f);

    Made mover = Sphere(BodyType::Dynamic, {0, 0, 3}, 0.5f);
    World.SetLinearVelocity(mover.Body, {0, 0, 50});
    Step();  // moves 1 unit
    EXPECT_NEAR(World.Raycast({0, 0, 0}, {0, 0, 1}, 20)->Distance, 3.5f, 1e-3f);
}

// The path prediction of the path attack: cast, reflect off "Reflect", stop at "NonReflect" or anything
// else, at most maxReflects + 1 casts.
struct Path {
    std::vector<Vec3> Points;
    float Length = 0.0f;
};

Path PredictPath(const PhysicsWorld& world, Vec3 origin, Vec3 dir, float reach, int maxReflects) {
    Path path;
    path.Points.push_back(origin);
    for (int i = 0; i <= maxReflects; ++i) {
        auto hit = world.Raycast(origin, dir, reach);
        if (!hit) {
            path.Length += reach;
            path.Points.push_back(origin + dir * reach);
            break;
        }
        if (hit->Tag == "Reflect") {
            path.Length += hit->Distance;
            path.Points.push_back(hit->Point);
            origin = hit->Point;
            dir = glm::reflect(dir, hit->Normal);
        } else if (hit->Tag == "NonReflect") {
            path.Length += hit->Distance;
            path.Points.push_back(hit->Point);
            break;
        } else {
            break;
        }
    }
    return path;
}

TEST_F(Raycasts, ReflectedPathOffAWallEndsOnANonReflectingWall) {
    const float a = 3.0f / std::sqrt(2.0f);       // wall face x = a: 3 units along the diagonal
    const float zB = a + 2.0f / std::sqrt(2.0f);  // second wall 2 units along the reflection
    Box(BodyType::Static, {a + 0.5f, 0, 0}, {1, 2, 40}, false, "Reflect");
    Box(BodyType::Static, {0, 0, zB + 0.5f}, {40, 2, 1}, false, "NonReflect");
    Path path = PredictPath(World, {0, 0, 0}, glm::normalize(Vec3(1, 0, 1)), 5.0f, 2);
    ASSERT_EQ(path.Points.size(), 3u);
    ExpectVec(path.Points[1], {a, 0, a}, 1e-3f);
    ExpectVec(path.Points[2], {a - std::sqrt(2.0f), 0, zB}, 1e-3f);
    EXPECT_NEAR(path.Length, 5.0f, 1e-3f);
}

TEST_F(Raycasts, ReflectingCorridorStopsAfterTheLastAllowedReflection) {
    Box(BodyType::Static, {1.0f, 0, 0}, {1, 2, 40}, false, "Reflect");   // face at x = 0.5
    Box(BodyType::Static, {-1.0f, 0, 0}, {1, 2, 40}, false, "Reflect");  // face at x = -0.5
    Path path = PredictPath(World, {0, 0, 0}, glm::normalize(Vec3(1, 0, 1)), 5.0f, 2);
    ASSERT_EQ(path.Points.size(), 4u);
    ExpectVec(path.Points[3], {0.5f, 0, 2.5f}, 1e-3f);

    Path open = PredictPath(World, {0, 0, 0}, {0, 0, -1}, 5.0f, 2);
    ASSERT_EQ(open.Points.size(), 2u);
    EXPECT_NEAR(open.Length, 5.0f, 1e-5f);
}

TEST_F(Raycasts, UntaggedObstacleLeavesOnlyTheStart) {
    Box(BodyType::Static, {0, 0, 2}, {2, 2, 1});
    Path path = PredictPath(World, {0, 0, 0}, {0, 0, 1}, 5.0f, 2);
    EXPECT_EQ(path.Points.size(), 1u);
    EXPECT_EQ(path.Length, 0.0f);
}

using Overlaps = PhysicsFixture;

TEST_F(Overlaps, SphereOverlapHonoursMasksAndTriggers) {
    Made box = Box(BodyType::Static, {2, 0, 0}, {2, 2, 2}, false, "", 1);    // nearest point 1 away
    Made ball = Sphere(BodyType::Dynamic, {-3, 0, 0}, 1.0f, false, 2);       // 2 away
    Made volume = Box(BodyType::Static, {0, 3, 0}, {2, 2, 2}, true, "", 1);  // 2 away
    using Ids = std::vector<ColliderId>;
    EXPECT_EQ(World.SphereOverlap({0, 0, 0}, 0.9f), Ids{});
    EXPECT_EQ(World.SphereOverlap({0, 0, 0}, 1.1f), Ids{box.Collider});
    EXPECT_EQ(World.SphereOverlap({0, 0, 0}, 2.1f), (Ids{box.Collider, ball.Collider}));  // trigger left out
    EXPECT_EQ(World.SphereOverlap({0, 0, 0}, 2.1f, ALL_LAYERS, true),
              (Ids{box.Collider, ball.Collider, volume.Collider}));
    EXPECT_EQ(World.SphereOverlap({0, 0, 0}, 2.1f, LayerBit(1), true), (Ids{box.Collider, volume.Collider}));
    EXPECT_EQ(World.SphereOverlap({0, 0, 0}, 2.1f, LayerBit(2), true), Ids{ball.Collider});
    // Box corners are exact, not bounding boxes: the corner (1, 1, 1) of the box is sqrt(3) away.
    EXPECT_EQ(World.SphereOverlap({0, 2, 2}, 1.6f), Ids{});
    std::vector<ColliderId> reused(5);
    EXPECT_EQ(World.SphereOverlap({0, 0, 0}, 1.1f, ALL_LAYERS, false, reused), 1u);
    EXPECT_EQ(reused, Ids{box.Collider});
}

TEST_F(Overlaps, CapsuleAndDisabledColliders) {
    Made capsule = Make(BodyType::Kinematic, {0, 0, 0}, ColliderGeometry::Capsule({0, 0, 0}, 0.5f, 4.0f), false, "", 0);
    // Height 4 is the total: the core runs from y -1.5 to 1.5 and the caps end at y -2 and 2.
    EXPECT_EQ(World.SphereOverlap({0, 1.9f, 0}, 0.05f).size(), 1u);     // inside the top cap
    EXPECT_TRUE(World.SphereOverlap({0, 2.1f, 0}, 0.05f).empty());      // above it
    EXPECT_EQ(World.SphereOverlap({0.9f, 1.0f, 0}, 0.45f).size(), 1u);  // beside the core
    EXPECT_TRUE(World.SphereOverlap({0.9f, 1.0f, 0}, 0.35f).empty());
    World.SetColliderEnabled(capsule.Collider, false);
    EXPECT_TRUE(World.SphereOverlap({0, 0, 0}, 1.0f).empty());
}

}  // namespace
}  // namespace engine::test
