// Kinematic bodies that stop moving rest (Bullet stops re-reading them) and bodies that touch nothing
// stay out of the simulation; neither may change what the game sees.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"

namespace engine::test {
namespace {

constexpr float EPS = 1e-3f;

class Resting : public PhysicsFixture {};

TEST_F(Resting, StillKinematicFloorCarriesAndKeepsAwakeWhatStandsOnIt) {
    World.SetGravity({0, -9.81f, 0});
    Made floor = Box(BodyType::Kinematic, {0, 0, 0}, {10, 1, 10});
    Made ball = Sphere(BodyType::Dynamic, {0, 1.2f, 0}, 0.5f);
    // Four seconds still: well past the two a body needs to fall asleep on its own.
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_NEAR(World.GetPosition(ball.Body).y, 1.0f, 0.02f);
    EXPECT_FALSE(World.IsSleeping(ball.Body));  // an unmoving kinematic body still keeps its contacts awake
    // Rising again, the floor lifts the ball with it.
    for (int i = 1; i <= 25; ++i) {
        World.MovePosition(floor.Body, {0, 0.02f * float(i), 0});
        Step();
    }
    for (int i = 0; i < 25; ++i) Step();
    EXPECT_NEAR(World.GetPosition(ball.Body).y, 1.5f, 0.03f);
}

TEST_F(Resting, KinematicVelocityFollowsItsMovesAcrossRest) {
    Made box = Box(BodyType::Kinematic, {0, 0, 0}, {1, 1, 1});
    World.MovePosition(box.Body, {0.1f, 0, 0});
    Step();
    EXPECT_NEAR(World.GetLinearVelocity(box.Body).x, 0.1f / STEP_SEC, EPS);
    Step();  // a still step: the body is at rest from here
    EXPECT_NEAR(World.GetLinearVelocity(box.Body).x, 0.0f, EPS);
    for (int i = 0; i < 20; ++i) Step();
    World.MovePosition(box.Body, {0.3f, 0, 0});
    Step();
    EXPECT_NEAR(World.GetLinearVelocity(box.Body).x, 0.2f / STEP_SEC, EPS);
    EXPECT_EQ(World.GetPosition(box.Body), Vec3(0.3f, 0, 0));
}

TEST_F(Resting, RestingKinematicKeepsItsTriggerOverlapAndLeavesIt) {
    Made volume = Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, true);
    Made cell = Box(BodyType::Kinematic, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(CountEvents(Step(), TriggerEventType::Enter), 1);
    int exits = 0;
    for (int i = 0; i < 100; ++i) exits += CountEvents(Step(), TriggerEventType::Exit);
    EXPECT_EQ(exits, 0);
    World.MovePosition(cell.Body, {5, 0, 0});
    EXPECT_EQ(CountEvents(Step(), TriggerEventType::Exit), 1);
    (void)volume;
}

// A bone of an animated ragdoll: kinematic, its collider off, moved every step by the animation.
TEST_F(Resting, BodyWithoutSolidsKeepsItsMotionForWhenItJoinsAgain) {
    Made bone = Box(BodyType::Kinematic, {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    World.SetColliderEnabled(bone.Collider, false);
    for (int i = 1; i <= 10; ++i) {
        World.MovePosition(bone.Body, {0.05f * float(i), 0, 0});
        Step();
    }
    EXPECT_EQ(World.GetPosition(bone.Body), Vec3(0.5f, 0, 0));
    // Given its collider back while still animated, the next step sees just this step's move.
    World.MovePosition(bone.Body, {0.6f, 0, 0});
    World.SetColliderEnabled(bone.Collider, true);
    Step();
    EXPECT_NEAR(World.GetLinearVelocity(bone.Body).x, 0.1f / STEP_SEC, EPS);
    EXPECT_NEAR(World.GetPosition(bone.Body).x, 0.6f, EPS);
    // Queries find it where the animation left it.
    EXPECT_TRUE(World.Raycast({0.6f, 5, 0}, {0, -1, 0}, 10.0f).has_value());
}

TEST_F(Resting, RagdollOfBonesWithoutSolidsHangsFromItsJointOnceSwitchedOn) {
    World.SetGravity({0, -9.81f, 0});
    auto bone = [&](const Vec3& position) {
        Made m = Make(BodyType::Kinematic, position, ColliderGeometry::Capsule({0, 0, 0}, 0.1f, 0.6f, Axis::X), false,
                      "", 0);
        World.SetColliderEnabled(m.Collider, false);
        return m;
    };
    Made upper = bone({0.3f, 1, 0});
    Made lower = bone({0.9f, 1, 0});
    JointDesc desc;
    desc.BodyA = upper.Body;
    desc.BodyB = lower.Body;
    desc.Anchor = {0.6f, 1, 0};
    desc.Axis = {1, 0, 0};
    desc.SwingLimit1Deg = 60;
    desc.SwingLimit2Deg = 60;
    ASSERT_TRUE(World.IsValid(World.CreateJoint(desc)));
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(World.GetPosition(lower.Body), Vec3(0.9f, 1, 0));
    World.SetColliderEnabled(lower.Collider, true);
    World.SetKinematic(lower.Body, false);
    for (int i = 0; i < 150; ++i) Step();
    Vec3 p = World.GetPosition(lower.Body);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(p.y, 0.95f);
    Vec3 innerEnd = p + World.GetRotation(lower.Body) * Vec3(-0.3f, 0, 0);
    EXPECT_LT(glm::length(innerEnd - desc.Anchor), 0.05f);
    EXPECT_EQ(World.GetPosition(upper.Body), Vec3(0.3f, 1, 0));
}

}  // namespace
}  // namespace engine::test
