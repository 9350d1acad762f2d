/*
 * Drives a PhysicsWorld through its public calls and checks how bodies answer: forces, kinematic
 * moves, contacts, constraints, sleep, handles, odd input and joints. gtest builds a new fixture
 * for each test, so no body, layer setting or gravity carries over from one test to the next. A
 * typical test creates bodies, changes them, steps the world and reads the state back. Where a
 * value is read matters: before a step it shows what the call did by itself, after a step what the
 * simulation made of it. Exact comparisons mark values the simulation must not touch at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"

namespace engine::test {
namespace {

constexpr float EPS = 1e-3f;

// One row of expectations for a force mode. Both velocities hold only for the mass, push and step
// length fixed in the test body, so changing any of those means recomputing the table.
struct ForceCase {
    const char* Name;
    ForceMode Mode;
    float BeforeStep;  // x velocity right after the call
    float AfterStep;   // x velocity after one step of 0.1 s
};

class ForceModes : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

// Mass 2, push (10, 0, 0), one step of 0.1 s.
TEST_P(ForceModes, ChangeVelocityByTheirRule) {
    const ForceCase& c = GetParam();
    Made body = Sphere(BodyType::Dynamic, {0, 0, 0}, 0.5f);
    // A mass other than 1 is what tells the modes apart: with mass 1, Force would match
    // Acceleration and Impulse would match VelocityChange.
    World.SetMass(body.Body, 2.0f);
    World.AddForce(body.Body, {10, 0, 0}, c.Mode);
    EXPECT_NEAR(World.GetLinearVelocity(body.Body).x, c.BeforeStep, EPS);
    World.Step(0.1f);
    EXPECT_NEAR(World.GetLinearVelocity(body.Body).x, c.AfterStep, EPS);
    World.Step(0.1f);  // forces last one step only
    EXPECT_NEAR(World.GetLinearVelocity(body.Body).x, c.AfterStep, EPS);
}

// Force gives 10 / 2 * 0.1 = 0.5 and Acceleration 10 * 0.1 = 1, both only once the step runs.
// Impulse gives 10 / 2 = 5 and VelocityChange 10, both at the call itself.
INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 0.5f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 1.0f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.Name); });

using Bodies = PhysicsFixture;

TEST_F(Bodies, ForcesAreIgnoredByKinematicAndStaticBodies) {
    for (BodyType type : {BodyType::Kinematic, BodyType::Static}) {
        Made body = Sphere(type, {0, 0, 0}, 0.5f);
        World.AddForce(body.Body, {10, 0, 0}, ForceMode::VelocityChange);
        // Set on top of the force, so neither way of giving speed may move the body. At 3 units
        // per second one step would shift it by 0.06, which the exact comparison would catch.
        World.SetLinearVelocity(body.Body, {3, 0, 0});
        Step();
        EXPECT_EQ(World.GetPosition(body.Body), Vec3(0, 0, 0));
    }
}

TEST_F(Bodies, ForceAtPositionSpinsAndTorqueModes) {
    Made body = Sphere(BodyType::Dynamic, {0, 0, 0}, 0.5f);
    // Drag would eat into the spin during a step; the spinner below needs exactly 2 + 1 * 0.5 =
    // 2.5.
    World.SetAngularDrag(body.Body, 0.0f);
    // The point lies outside the sphere, so it acts purely as a lever arm. The linear result of 1
    // relies on the default mass being 1.
    World.AddForceAtPosition(body.Body, {0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(World.GetLinearVelocity(body.Body).z, 1.0f, EPS);
    EXPECT_LT(World.GetAngularVelocity(body.Body).y, 0.0f);  // +z push on the +x side turns about -y

    Made spinner = Sphere(BodyType::Dynamic, {5, 0, 0}, 0.5f);
    World.SetAngularDrag(spinner.Body, 0.0f);
    World.AddTorque(spinner.Body, {0, 2, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(World.GetAngularVelocity(spinner.Body).y, 2.0f, EPS);
    World.AddTorque(spinner.Body, {0, 1, 0}, ForceMode::Acceleration);
    World.Step(0.5f);
    EXPECT_NEAR(World.GetAngularVelocity(spinner.Body).y, 2.5f, EPS);
}

TEST_F(Bodies, ExplosionPushesAwayWithLinearFalloffAndLift) {
    Made nearBody = Sphere(BodyType::Dynamic, {2, 0, 0}, 0.5f);
    Made farBody = Sphere(BodyType::Dynamic, {0, 0, -6}, 0.5f);
    Made outside = Sphere(BodyType::Dynamic, {0, 11, 0}, 0.5f);
    // The push shrinks linearly with the distance to the body's centre: 100 * (1 - 2 / 10) = 80
    // for the near body and 100 * (1 - 6 / 10) = 40 for the far one. The third is 11 away, past
    // the radius of 10, and gets nothing.
    for (BodyId b : {nearBody.Body, farBody.Body, outside.Body})
        World.AddExplosionForce(b, 100.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    Vec3 vNear = World.GetLinearVelocity(nearBody.Body);
    Vec3 vFar = World.GetLinearVelocity(farBody.Body);
    EXPECT_NEAR(vNear.x, 80.0f, EPS);
    // The whole speed equals the x part, so nothing leaked into y or z while the upwards modifier
    // is 0.
    EXPECT_NEAR(glm::length(vNear), 80.0f, EPS);
    EXPECT_NEAR(vFar.z, -40.0f, EPS);
    EXPECT_EQ(World.GetLinearVelocity(outside.Body), Vec3(0.0f));

    // The upwards modifier lowers the apparent centre: a body level with the blast is thrown up too.
    Made lifted = Sphere(BodyType::Dynamic, {3, 0, 0}, 0.5f);
    // Radius 0 means no falloff, so the full 10 arrives at distance 3. The modifier of 3 moves the
    // centre to (0, -3, 0), the direction becomes (3, 3, 0), and the speed splits evenly into 10 /
    // sqrt(2), about 7.07, on x and y.
    World.AddExplosionForce(lifted.Body, 10.0f, {0, 0, 0}, 0.0f, 3.0f, ForceMode::VelocityChange);
    Vec3 v = World.GetLinearVelocity(lifted.Body);
    EXPECT_NEAR(v.x, 10.0f / std::sqrt(2.0f), EPS);
    EXPECT_NEAR(v.y, 10.0f / std::sqrt(2.0f), EPS);
}

TEST_F(Bodies, KinematicMoveSweepsAndPushesDynamicBodies) {
    Made pusher = Box(BodyType::Kinematic, {0, 0, 0}, {1, 1, 1});
    Made ball = Sphere(BodyType::Dynamic, {1.2f, 0, 0}, 0.5f);
    World.MovePosition(pusher.Body, {0.2f, 0, 0});
    EXPECT_EQ(World.GetPosition(pusher.Body), Vec3(0.2f, 0, 0));  // the target, at once
    Step();
    // The step derives the velocity from the distance swept: 0.2 / 0.02 = 10.
    EXPECT_NEAR(World.GetLinearVelocity(pusher.Body).x, 0.2f / STEP_SEC, EPS);
    // Starts at 2 because the move to 0.2 is already done. The box ends at x = 2 with its face at
    // 2.5, so a ball that was not pushed would be left behind at 1.2.
    for (int i = 2; i <= 10; ++i) {
        World.MovePosition(pusher.Body, {0.2f * float(i), 0, 0});
        Step();
    }
    EXPECT_GT(World.GetPosition(ball.Body).x, 2.0f);  // pushed ahead of the box
    // A teleport implies no velocity.
    World.SetPosition(pusher.Body, {-5, 0, 0});
    Step();
    EXPECT_NEAR(World.GetLinearVelocity(pusher.Body).x, 0.0f, EPS);
}

TEST_F(Bodies, GravitySwitchAndLayerMatrixForContacts) {
    World.SetGravity({0, -10, 0});
    Made floor = Box(BodyType::Static, {0, -0.5f, 0}, {10, 1, 10}, false, "", 1);
    Made resting = Sphere(BodyType::Dynamic, {0, 0.5f, 0}, 0.5f, false, 0);
    Made ghost = Sphere(BodyType::Dynamic, {3, 0.5f, 0}, 0.5f, false, 2);
    Made floating = Sphere(BodyType::Dynamic, {-3, 3, 0}, 0.5f);
    World.SetUseGravity(floating.Body, false);
    // Only the pair of layers 1 and 2 is switched off, so the floor still carries the ball on
    // layer 0. Its top is at y = 0, which puts a resting centre at 0.5.
    World.SetLayerCollision(1, 2, false);
    // One second in all, enough for a free fall of about 5 units, so the ghost ends far below the
    // -1 checked for.
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_NEAR(World.GetPosition(resting.Body).y, 0.5f, 0.05f);
    EXPECT_LT(World.GetPosition(ghost.Body).y, -1.0f);  // fell through the floor
    EXPECT_EQ(World.GetPosition(floating.Body).y, 3.0f);
    (void)floor;
}

TEST_F(Bodies, FreezeFlagsHoldAxes) {
    Made body = Sphere(BodyType::Dynamic, {0, 0, 0}, 0.5f);
    World.SetConstraints(body.Body, FREEZE_POSITION_Y | FREEZE_ROTATION);
    // Pushes along a free and a frozen axis at once: x must move while y stays exactly 0.
    World.AddForce(body.Body, {1, 1, 0}, ForceMode::VelocityChange);
    World.AddTorque(body.Body, {3, 3, 3}, ForceMode::Impulse);
    Step();
    Vec3 p = World.GetPosition(body.Body);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(World.GetAngularVelocity(body.Body), Vec3(0.0f));
}

TEST_F(Bodies, SleepAndWake) {
    Made body = Sphere(BodyType::Dynamic, {0, 0, 0}, 0.5f);
    for (int i = 0; i < 150; ++i) Step();  // at rest for 3 s
    EXPECT_TRUE(World.IsSleeping(body.Body));
    World.WakeUp(body.Body);
    EXPECT_FALSE(World.IsSleeping(body.Body));
    World.Sleep(body.Body);
    EXPECT_TRUE(World.IsSleeping(body.Body));
    // The body was just put to sleep, so if the force did not wake it the step below would leave x
    // at 0.
    World.AddForce(body.Body, {1, 0, 0}, ForceMode::VelocityChange);  // forces wake it
    EXPECT_FALSE(World.IsSleeping(body.Body));
    Step();
    EXPECT_GT(World.GetPosition(body.Body).x, 0.0f);
}

TEST_F(Bodies, KinematicSwitchKeepsPoseAndMass) {
    Made body = Sphere(BodyType::Dynamic, {0, 0, 0}, 0.5f);
    World.SetMass(body.Body, 3.0f);
    World.SetKinematic(body.Body, true);
    EXPECT_TRUE(World.IsKinematic(body.Body));
    World.MovePosition(body.Body, {1, 0, 0});
    Step();
    World.SetKinematic(body.Body, false);
    EXPECT_EQ(World.GetBodyType(body.Body), BodyType::Dynamic);
    EXPECT_NEAR(World.GetPosition(body.Body).x, 1.0f, EPS);
    EXPECT_EQ(World.GetMass(body.Body), 3.0f);
    // An impulse of 3 on the kept mass of 3 adds 1. The result also shows that the sweep's speed,
    // 1 / 0.02 = 50, is dropped when the body turns dynamic.
    World.AddForce(body.Body, {3, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(World.GetLinearVelocity(body.Body).x, 1.0f, EPS);
}

// Every operation on a destroyed handle is ignored, and a recycled slot answers only to its new handle.
TEST_F(Bodies, StaleHandlesAreDetectedNotFollowed) {
    Made old = Sphere(BodyType::Dynamic, {0, 0, 0}, 0.5f);
    Made other = Sphere(BodyType::Dynamic, {3, 0, 0}, 0.5f);
    JointId joint = World.CreateJoint(JointDesc{.BodyA = old.Body, .BodyB = other.Body, .Anchor = {1.5f, 0, 0}});
    ASSERT_TRUE(World.IsValid(joint));
    World.DestroyBody(old.Body);
    EXPECT_FALSE(World.IsValid(old.Body));
    EXPECT_FALSE(World.IsValid(old.Collider));
    EXPECT_FALSE(World.IsValid(joint));
    Made fresh = Sphere(BodyType::Dynamic, {7, 0, 0}, 0.5f);
    // The slot is reused, so the index alone cannot tell the two handles apart; the handles must
    // still compare unequal.
    EXPECT_EQ(fresh.Body.Index, old.Body.Index);
    EXPECT_NE(fresh.Body, old.Body);

    // The new body sits in the same slot, so a call that looked only at the index would hit it.
    // The checks on the new body further down would then fail.
    World.SetPosition(old.Body, {100, 0, 0});
    World.AddForce(old.Body, {100, 0, 0}, ForceMode::VelocityChange);
    World.SetBodyType(old.Body, BodyType::Static);
    World.SetColliderEnabled(old.Collider, false);
    World.SetColliderGeometry(old.Collider, ColliderGeometry::Box({0, 0, 0}, {9, 9, 9}));
    World.DestroyCollider(old.Collider);
    World.DestroyBody(old.Body);
    World.DestroyJoint(joint);
    World.SetJointEnabled(joint, false);
    EXPECT_FALSE(World.CreateCollider(old.Body, ColliderDesc{}).Index != ColliderId::INVALID_INDEX);
    // One stale end is enough to refuse the joint, even though the other body is alive.
    EXPECT_FALSE(World.IsValid(World.CreateJoint(JointDesc{.BodyA = old.Body, .BodyB = fresh.Body})));
    EXPECT_EQ(World.GetColliderTag(old.Collider), "");
    EXPECT_EQ(World.GetPosition(old.Body), Vec3(0.0f));

    EXPECT_EQ(World.GetPosition(fresh.Body), Vec3(7, 0, 0));
    EXPECT_EQ(World.GetLinearVelocity(fresh.Body), Vec3(0.0f));
    EXPECT_EQ(World.GetBodyType(fresh.Body), BodyType::Dynamic);
    EXPECT_TRUE(World.IsColliderEnabled(fresh.Collider));
    // The survivors are the second and the newest body with one collider each; the refused
    // creations and repeated destroys must not change the counts.
    EXPECT_EQ(World.BodyCount(), 2u);
    EXPECT_EQ(World.ColliderCount(), 2u);
    Step();
    EXPECT_EQ(World.GetPosition(fresh.Body), Vec3(7, 0, 0));
}

TEST_F(Bodies, BadInputIsClampedNotTrusted) {
    BodyDesc desc;
    desc.Mass = -5.0f;
    desc.Position = {std::nanf(""), 0, 0};
    BodyId body = World.CreateBody(desc);
    EXPECT_GT(World.GetMass(body), 0.0f);
    EXPECT_EQ(World.GetPosition(body), Vec3(0.0f));
    ColliderDesc collider;
    collider.Geometry = ColliderGeometry::Box({0, 0, 0}, {-2, 0, 2});
    collider.Layer = 77;
    ColliderId c = World.CreateCollider(body, collider);
    // A layer out of range falls back to 0, not to the nearest valid layer.
    EXPECT_EQ(World.GetColliderLayer(c), 0);
    World.SetPosition(body, {std::nanf(""), 1, 1});
    World.AddForce(body, {INFINITY, 0, 0});
    Step();
    Vec3 p = World.GetPosition(body);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The ray runs from y = 5 to y = -5 through the origin. It hits only if the negative and zero
    // sizes still gave a usable shape and the bad position and force did not carry the body off.
    EXPECT_TRUE(World.Raycast({0, 5, 0}, {0, -1, 0}, 10));  // the flattened box is still there
}

// A two-bone ragdoll: while both bones are kinematic the joint holds nothing and moves nothing; once
// the lower bone is dynamic it swings under gravity but stays attached at the anchor.
TEST_F(Bodies, RagdollJointHoldsBonesOnceDynamic) {
    World.SetGravity({0, -9.81f, 0});
    auto bone = [&](const Vec3& position) {
        // The capsule lies along x with a total length of 0.6, so each bone reaches 0.3 to either
        // side of its origin.
        return Make(BodyType::Kinematic, position, ColliderGeometry::Capsule({0, 0, 0}, 0.1f, 0.6f, Axis::X), false, "",
                    0);
    };
    Made upper = bone({0.3f, 1, 0});
    Made lower = bone({0.9f, 1, 0});
    JointDesc desc;
    desc.BodyA = upper.Body;
    desc.BodyB = lower.Body;
    // In world space, where the bones meet: 0.3 + 0.3 on the upper side and 0.9 - 0.3 on the
    // lower.
    desc.Anchor = {0.6f, 1, 0};
    desc.Axis = {1, 0, 0};
    desc.SwingLimit1Deg = 60;
    desc.SwingLimit2Deg = 60;
    JointId joint = World.CreateJoint(desc);
    ASSERT_TRUE(World.IsValid(joint));
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(World.GetPosition(lower.Body), Vec3(0.9f, 1, 0));

    World.SetKinematic(lower.Body, false);
    for (int i = 0; i < 150; ++i) Step();
    Vec3 p = World.GetPosition(lower.Body);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(p.y, 0.95f);  // it swung down
    // The bone's inner end (its origin minus 0.3 along its own x) stays at the anchor.
    Vec3 innerEnd = p + World.GetRotation(lower.Body) * Vec3(-0.3f, 0, 0);
    EXPECT_LT(glm::length(innerEnd - desc.Anchor), 0.05f);
    // The swing limit keeps it from hanging straight down (90 degrees).
    Vec3 along = World.GetRotation(lower.Body) * Vec3(1, 0, 0);
    // The limit is 60 degrees and the check allows 70, leaving the solver some slack. The bone's x
    // part must stay above about 0.34, while hanging straight down would give 0.
    EXPECT_GT(along.x, std::cos(70.0f * math::DEG2RAD));
    EXPECT_EQ(World.GetPosition(upper.Body), Vec3(0.3f, 1, 0));
}

}  // namespace
}  // namespace engine::test
