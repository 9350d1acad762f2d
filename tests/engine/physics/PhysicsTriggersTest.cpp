#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

namespace engine::test {
namespace {

struct PairCase {
    const char* Name;
    BodyType TriggerBody;
    BodyType OtherBody;
    bool OtherIsTrigger;
    bool MoveTrigger;  // false: the other collider moves into the trigger
};

class TriggerPairs : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

// Every combination the game relies on gets exactly one Enter on the step it starts overlapping and one
// Exit on the step it stops, naming the trigger and the other collider the right way round.
TEST_P(TriggerPairs, EnterAndExitOncePerPair) {
    const PairCase& c = GetParam();
    Made trigger = Box(c.TriggerBody, {0, 0, 0}, {2, 2, 2}, true);
    Made other = Box(c.OtherBody, {5, 0, 0}, {1, 1, 1}, c.OtherIsTrigger);
    BodyId mover = c.MoveTrigger ? trigger.Body : other.Body;
    Vec3 far = c.MoveTrigger ? Vec3(-5, 0, 0) : Vec3(5, 0, 0);
    if (c.MoveTrigger) World.SetPosition(trigger.Body, far);
    World.SetPosition(other.Body, {5, 0, 0});
    if (c.MoveTrigger) World.SetPosition(other.Body, {0, 0, 0});

    EXPECT_TRUE(Step().empty());
    MoveTo(mover, {0.2f, 0, 0});
    auto events = Step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, TriggerEventType::Enter);
    if (!c.OtherIsTrigger) {
        EXPECT_EQ(events[0].Trigger.Collider, trigger.Collider);
        EXPECT_EQ(events[0].Other.Collider, other.Collider);
        EXPECT_EQ(events[0].Other.UserData, World.GetColliderUserData(other.Collider));
    }
    for (int i = 0; i < 5; ++i) {
        MoveTo(mover, {0.2f - 0.05f * float(i), 0, 0});  // still overlapping while moving
        EXPECT_TRUE(Step().empty()) << "step " << i;
    }
    MoveTo(mover, far);
    events = Step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, TriggerEventType::Exit);
    EXPECT_TRUE(Step().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, TriggerPairs,
    ::testing::Values(PairCase{"KinematicIntoStaticTrigger", BodyType::Static, BodyType::Kinematic, false, false},
                      PairCase{"DynamicIntoStaticTrigger", BodyType::Static, BodyType::Dynamic, false, false},
                      PairCase{"KinematicIntoDynamicTrigger", BodyType::Dynamic, BodyType::Kinematic, false, false},
                      PairCase{"KinematicIntoKinematicTrigger", BodyType::Kinematic, BodyType::Kinematic, false, false},
                      PairCase{"KinematicTriggerOntoStatic", BodyType::Kinematic, BodyType::Static, false, true},
                      PairCase{"StaticIntoKinematicTrigger", BodyType::Kinematic, BodyType::Static, false, false},
                      PairCase{"DynamicTriggerOntoStatic", BodyType::Dynamic, BodyType::Static, false, true},
                      PairCase{"DynamicIntoDynamicTrigger", BodyType::Dynamic, BodyType::Dynamic, false, false},
                      PairCase{"TriggerIntoStaticTrigger", BodyType::Static, BodyType::Kinematic, true, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.Name); });

using Triggers = PhysicsFixture;

TEST_F(Triggers, StaticAgainstStaticNeverPairs) {
    Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, true);
    Box(BodyType::Static, {0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(World.TriggerPairCount(), 0u);
}

// A heaved cell rises slowly through a bot standing on it: the bot's own capsule never pairs with its
// own trigger, and the cell enters once however many steps it stays inside.
TEST_F(Triggers, KinematicCellRisingIntoBotTrigger) {
    BodyDesc botDesc;
    botDesc.Position = {0, 1, 0};
    botDesc.Constraints = FREEZE_POSITION;  // the cell would otherwise push the bot away
    BodyId bot = World.CreateBody(botDesc);
    ColliderDesc capsule;
    capsule.Geometry = ColliderGeometry::Capsule({0, 0, 0}, 0.3f, 1.2f);
    World.CreateCollider(bot, capsule);
    ColliderDesc sensor;
    sensor.Geometry = ColliderGeometry::Sphere({0, 0, 0}, 0.6f);
    sensor.IsTrigger = true;
    ColliderId botTrigger = World.CreateCollider(bot, sensor);
    Made cell = Box(BodyType::Kinematic, {0, -1, 0}, {1, 1, 1}, false, "Cell");

    int enters = 0;
    for (int i = 0; i < 40; ++i) {
        World.MovePosition(cell.Body, {0, -1.0f + 0.05f * float(i), 0});
        for (const auto& e : Step()) {
            ASSERT_EQ(e.Type, TriggerEventType::Enter);
            EXPECT_EQ(e.Trigger.Collider, botTrigger);
            EXPECT_EQ(World.GetColliderTag(e.Other.Collider), "Cell");
            ++enters;
        }
    }
    EXPECT_EQ(enters, 1);
}

TEST_F(Triggers, DisabledWhileOverlappingExitsNextStepAndReentersWhenEnabled) {
    Made trigger = Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, true);
    Made other = Box(BodyType::Kinematic, {0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(CountEvents(Step(), TriggerEventType::Enter), 1);

    for (ColliderId toggled : {trigger.Collider, other.Collider}) {
        World.SetColliderEnabled(toggled, false);
        auto events = Step();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Type, TriggerEventType::Exit);
        EXPECT_EQ(events[0].Trigger.Collider, trigger.Collider);
        EXPECT_TRUE(Step().empty());
        World.SetColliderEnabled(toggled, true);
        EXPECT_EQ(CountEvents(Step(), TriggerEventType::Enter), 1);
    }
}

TEST_F(Triggers, TurningTheOtherIntoATriggerKeepsThePairAndTurningTheTriggerSolidEndsIt) {
    Made trigger = Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, true);
    Made other = Box(BodyType::Kinematic, {0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(Step().size(), 1u);
    World.SetTrigger(other.Collider, true);  // trigger-trigger pairs are still pairs
    auto events = Step();
    EXPECT_TRUE(events.empty());
    World.SetTrigger(other.Collider, false);
    World.SetTrigger(trigger.Collider, false);  // two solids: no pair
    events = Step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, TriggerEventType::Exit);
}

// A destroyed collider's pair ends with an Exit on the next step; its id is stale by then but the user
// data still says which component it belonged to.
TEST_F(Triggers, DestroyedWhileOverlappingDeliversExitWithUserData) {
    Made trigger = Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, true);
    Made other = Box(BodyType::Kinematic, {0, 0, 0}, {1, 1, 1});
    uint64_t otherData = World.GetColliderUserData(other.Collider);
    ASSERT_EQ(Step().size(), 1u);

    World.DestroyCollider(other.Collider);
    // A new collider that takes over the freed slot at the same place is a new pair, not a continuation.
    ColliderDesc replacement;
    replacement.Geometry = ColliderGeometry::Box({0, 0, 0}, {1, 1, 1});
    replacement.UserData = 7;
    ColliderId fresh = World.CreateCollider(other.Body, replacement);
    EXPECT_EQ(fresh.Index, other.Collider.Index);

    auto events = Step();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, TriggerEventType::Exit);
    EXPECT_EQ(events[0].Trigger.Collider, trigger.Collider);
    EXPECT_EQ(events[0].Other.Collider, other.Collider);
    EXPECT_FALSE(World.IsValid(events[0].Other.Collider));
    EXPECT_EQ(events[0].Other.UserData, otherData);
    EXPECT_EQ(events[1].Type, TriggerEventType::Enter);
    EXPECT_EQ(events[1].Other.Collider, fresh);
    EXPECT_EQ(events[1].Other.UserData, 7u);
}

// Moving triggers are placed from a list of the colliders that are triggers now: slots that stop being
// triggers (destroyed and reused by a solid, switched solid, disabled) leave it, and a trigger made, or
// turned back into one, later joins it and follows its body.
TEST_F(Triggers, MovingTriggerFollowsItsBodyAfterTriggerSlotsAreReused) {
    Box(BodyType::Static, {5, 0, 0}, {1, 1, 1});
    Made first = Sphere(BodyType::Kinematic, {0, 0, 0}, 0.5f, true);
    Made toggled = Sphere(BodyType::Kinematic, {0, 3, 0}, 0.5f, true);
    World.SetTrigger(toggled.Collider, false);
    World.DestroyCollider(first.Collider);
    ColliderDesc solid;
    solid.Geometry = ColliderGeometry::Sphere({0, 0, 0}, 0.5f);
    ColliderId reused = World.CreateCollider(first.Body, solid);
    ASSERT_EQ(reused.Index, first.Collider.Index);
    Made mover = Sphere(BodyType::Kinematic, {0, -3, 0}, 0.5f, true);
    World.SetTrigger(toggled.Collider, true);

    for (BodyId body : {first.Body, toggled.Body, mover.Body}) {
        const Vec3 start = World.GetPosition(body);
        int enters = 0;
        int exits = 0;
        for (const Vec3& at : {Vec3(5, 0, 0), Vec3(5, 0, 0), start}) {
            MoveTo(body, at);
            auto events = Step();
            enters += CountEvents(events, TriggerEventType::Enter);
            exits += CountEvents(events, TriggerEventType::Exit);
        }
        const bool isTrigger = body != first.Body;  // the reused slot now holds a solid
        EXPECT_EQ(enters, isTrigger ? 1 : 0);
        EXPECT_EQ(exits, isTrigger ? 1 : 0);
    }
}

TEST_F(Triggers, DestroyingEitherBodyWhileOverlappingDeliversOneExit) {
    for (bool destroyTrigger : {false, true}) {
        Made trigger = Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, true);
        Made other = Box(BodyType::Dynamic, {0, 0, 0}, {1, 1, 1});
        ASSERT_EQ(Step().size(), 1u);
        World.DestroyBody(destroyTrigger ? trigger.Body : other.Body);
        auto events = Step();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Type, TriggerEventType::Exit);
        EXPECT_EQ(events[0].Trigger.Collider, trigger.Collider);
        EXPECT_TRUE(Step().empty());
        World.DestroyBody(trigger.Body);
        World.DestroyBody(other.Body);
    }
}

TEST_F(Triggers, LayerMatrixDecidesWhichPairsMeet) {
    Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, true, "", 1);
    Made other = Box(BodyType::Kinematic, {0, 0, 0}, {1, 1, 1}, false, "", 2);
    World.SetLayerCollision(1, 2, false);
    EXPECT_FALSE(World.GetLayerCollision(2, 1));
    EXPECT_TRUE(Step().empty());
    World.SetLayerCollision(2, 1, true);
    EXPECT_EQ(CountEvents(Step(), TriggerEventType::Enter), 1);
    World.SetColliderLayer(other.Collider, 3);
    World.SetLayerCollision(1, 3, false);
    EXPECT_EQ(CountEvents(Step(), TriggerEventType::Exit), 1);
}

// A body with solid colliders on two layers: the trigger sees only the collider whose layer collides.
TEST_F(Triggers, MixedLayerBodyPairsPerCollider) {
    Made trigger = Box(BodyType::Static, {0, 0, 0}, {4, 4, 4}, true, "", 1);
    BodyId body = World.CreateBody(BodyDesc{.Type = BodyType::Kinematic});
    ColliderDesc a;
    a.Geometry = ColliderGeometry::Box({-0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    a.Layer = 2;
    ColliderDesc b = a;
    b.Geometry.Center = {0.5f, 0, 0};
    b.Layer = 3;
    World.CreateCollider(body, a);
    ColliderId seen = World.CreateCollider(body, b);
    World.SetLayerCollision(1, 2, false);
    auto events = Step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Trigger.Collider, trigger.Collider);
    EXPECT_EQ(events[0].Other.Collider, seen);
}

TEST_F(Triggers, SleepingBodyInsideTriggerStaysInside) {
    World.SetGravity({0, -9.81f, 0});
    Box(BodyType::Static, {0, -0.5f, 0}, {10, 1, 10});  // floor
    Box(BodyType::Static, {0, 0.5f, 0}, {4, 2, 4}, true);
    Made crate = Box(BodyType::Dynamic, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    int enters = 0;
    int exits = 0;
    for (int i = 0; i < 300; ++i) {
        auto events = Step();
        enters += CountEvents(events, TriggerEventType::Enter);
        exits += CountEvents(events, TriggerEventType::Exit);
    }
    EXPECT_TRUE(World.IsSleeping(crate.Body));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
}

TEST_F(Triggers, ZeroOrInvalidStepRunsNothing) {
    Box(BodyType::Static, {0, 0, 0}, {2, 2, 2}, true);
    Made other = Box(BodyType::Dynamic, {0, 0, 0}, {1, 1, 1});
    World.SetLinearVelocity(other.Body, {1, 0, 0});
    EXPECT_TRUE(World.Step(0.0f).empty());
    EXPECT_TRUE(World.Step(-1.0f).empty());
    EXPECT_TRUE(World.Step(std::numeric_limits<float>::quiet_NaN()).empty());
    EXPECT_EQ(World.GetPosition(other.Body), Vec3(0, 0, 0));
    EXPECT_EQ(Step().size(), 1u);
}

}  // namespace
}  // namespace engine::test
