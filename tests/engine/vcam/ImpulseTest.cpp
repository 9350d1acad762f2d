/*
 * Checks impulses from their creation by a source, through the manager that ages and sums them, to
 * the listener that shakes a camera. A source registers an impulse with its manager,
 * Manager.Update moves the shared clock, and a query at a position then returns the combined
 * offset and rotation. Strength is the product of signal shape, time envelope and distance
 * falloff, so most tests hold two of these at full strength to isolate the third. Sampling at 0.5
 * s does this for the plain bump, which peaks there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vcam/ImpulseListener.h"
#include "engine/vcam/ImpulseManager.h"
#include "engine/vcam/ImpulseSource.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
namespace {

// A plain definition whose signal is easy to predict: a stretched bump, full strength within 1 unit,
// linear falloff over the next 10, instant propagation, 1 s of sustain and nothing else.
ImpulseDefinition PlainBump() {
    ImpulseDefinition d;
    d.ImpulseShape = ImpulseDefinition::Shape::Bump;
    d.RepeatMode = ImpulseDefinition::RepeatModes::Stretch;
    d.TimeEnvelope = {0.0f, 1.0f, 0.0f};
    d.ImpactRadius = 1.0f;
    d.DissipationMode = ImpulseDefinition::DissipationModes::Linear;
    d.DissipationDistance = 10.0f;
    d.PropagationSpeed = 0.0f;
    return d;
}

struct ImpulseFixture : ::testing::Test {
    ImpulseManager Manager;
    // Initialised after Manager, which it refers to, so the declaration order matters.
    ImpulseSource Source{Manager};
    Vec3 Pos{0.0f};
    Quat Rot = math::Identity();

    // Each test gets a fresh fixture, so changes to the definition do not carry over.
    void SetUp() override { Source.Definition = PlainBump(); }
    // Leaves the results in Pos and Rot, which the next call overwrites. The mask and flat
    // arguments are in the opposite order to GetImpulseAt; bool and int convert silently, so a
    // mix-up would still compile.
    bool At(const Vec3& where, int mask = 1, bool flat = false) {
        return Manager.GetImpulseAt(where, flat, mask, Pos, Rot);
    }
};

TEST_F(ImpulseFixture, BumpFollowsItsShapeAlongTheVelocity) {
    ASSERT_TRUE(Source.GenerateImpulse({0, 0, 0}, 2.0f));  // default velocity is down
    Manager.Update(0.25f);
    ASSERT_TRUE(At({0, 0, 0}));
    // The bump is half a sine wave stretched over the 1 s envelope: at 0.25 s it is sin(45
    // degrees) = 0.707, times force 2, pointing down.
    EXPECT_NEAR(Pos.y, -2.0f * std::sin(math::PI * 0.25f), 1e-4f);
    EXPECT_NEAR(Pos.x, 0.0f, 1e-6f);
    Manager.Update(0.25f);
    At({0, 0, 0});
    EXPECT_NEAR(Pos.y, -2.0f, 1e-4f);
}

TEST_F(ImpulseFixture, TwoSourcesSum) {
    ImpulseSource other{Manager};
    other.Definition = PlainBump();
    Source.GenerateImpulse({0, 0, 0}, Vec3(1, 0, 0));
    other.GenerateImpulse({0, 0, 0}, Vec3(0, 0, 3));
    Manager.Update(0.5f);
    ASSERT_TRUE(At({0, 0, 0}));
    EXPECT_NEAR(Pos.x, 1.0f, 1e-4f);
    EXPECT_NEAR(Pos.z, 3.0f, 1e-4f);
    EXPECT_EQ(Manager.ActiveCount(), 2u);
}

TEST_F(ImpulseFixture, DissipatesWithDistanceByMode) {
    struct Case {
        ImpulseDefinition::DissipationModes mode;
        float distance;
        float expected;  // share of full strength
    };
    // Value of the exponential curve at the outer edge. Subtracting it and dividing by 1 - e4
    // makes the falloff exactly 1 at the impact radius and 0 at the limit. At distance 6 the
    // fraction is (6 - 1) / 10 = 0.5, giving (0.1353 - 0.0183) / 0.9817 = 0.119.
    const float e4 = std::exp(-4.0f);
    const Case cases[] = {
        {ImpulseDefinition::DissipationModes::Linear, 0.5f, 1.0f},  // inside the impact radius
        {ImpulseDefinition::DissipationModes::Linear, 6.0f, 0.5f},
        {ImpulseDefinition::DissipationModes::Soft, 6.0f, 0.5f},
        {ImpulseDefinition::DissipationModes::Soft, 3.5f, 0.5f * (1.0f + std::cos(math::PI * 0.25f))},
        {ImpulseDefinition::DissipationModes::Exponential, 6.0f, (std::exp(-2.0f) - e4) / (1.0f - e4)},
        {ImpulseDefinition::DissipationModes::Exponential, 10.9f, (std::exp(-3.96f) - e4) / (1.0f - e4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Without this, the impulse of the previous case would still be active and add to the sum.
        Manager.Clear();
        Source.Definition.DissipationMode = c.mode;
        Source.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
        Manager.Update(0.5f);
        ASSERT_TRUE(At({c.distance, 0, 0}));
        EXPECT_NEAR(Pos.y, c.expected, 1e-4f);
    }
    Manager.Clear();
    Source.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
    Manager.Update(0.5f);
    EXPECT_FALSE(At({11.5f, 0, 0}));  // beyond radius + dissipation distance: not felt at all
    EXPECT_EQ(Pos, Vec3(0.0f));
}

TEST_F(ImpulseFixture, TwoDimensionalDistanceIgnoresHeight) {
    Source.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
    Manager.Update(0.5f);
    // The height of 50 is beyond the reach of 11 in three dimensions, but the flat distance is 0,
    // which gives full strength.
    EXPECT_FALSE(At({0, 50, 0}));
    EXPECT_TRUE(At({0, 50, 0}, 1, true));
    EXPECT_NEAR(Pos.y, 1.0f, 1e-4f);
}

TEST_F(ImpulseFixture, ChannelMasksSelectImpulses) {
    ImpulseSource second{Manager};
    second.Definition = PlainBump();
    second.Definition.ImpulseChannel = 2;
    Source.GenerateImpulse({0, 0, 0}, Vec3(1, 0, 0));
    second.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
    Manager.Update(0.5f);
    ASSERT_TRUE(At({0, 0, 0}, 1));
    EXPECT_NEAR(glm::length(Pos - Vec3(1, 0, 0)), 0.0f, 1e-4f);
    ASSERT_TRUE(At({0, 0, 0}, 2));
    EXPECT_NEAR(glm::length(Pos - Vec3(0, 1, 0)), 0.0f, 1e-4f);
    // Masks are bit sets: 3 covers channels 1 and 2, so both pushes add up, while 4 shares no bit
    // with either.
    ASSERT_TRUE(At({0, 0, 0}, 3));
    EXPECT_NEAR(glm::length(Pos - Vec3(1, 1, 0)), 0.0f, 1e-4f);
    EXPECT_FALSE(At({0, 0, 0}, 4));
    // A query that feels nothing must still reset its outputs, here left at (1, 1, 0) by the query
    // before.
    EXPECT_EQ(Pos, Vec3(0.0f));
    EXPECT_EQ(Rot, math::Identity());
}

TEST_F(ImpulseFixture, EnvelopeShapesStrengthAndImpulsesExpire) {
    Source.Definition.ImpulseShape = ImpulseDefinition::Shape::Bump;
    Source.Definition.RepeatMode = ImpulseDefinition::RepeatModes::Loop;  // a steady 1 at the bump's peaks
    Source.Definition.ImpulseDuration = 0.2f;
    Source.Definition.TimeEnvelope = {0.4f, 0.4f, 0.4f};
    Source.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
    // Takes absolute times, so calls must go forward in time. The -99 makes the comparison fail
    // clearly when no impulse is felt.
    auto sampleAt = [&](float t) {
        Manager.Update(t - Manager.CurrentTime());
        return At({0, 0, 0}) ? Pos.y : -99.0f;
    };
    // The looped bump peaks every 0.2 s starting at 0.1 s, and the sample times fall on peaks,
    // leaving the envelope alone to set the value. Here 0.1 / 0.4 = 0.25, and smoothstep gives
    // 0.15625.
    EXPECT_NEAR(sampleAt(0.1f), 0.15625f, 1e-3f);  // attack: smoothstep(0.25) x bump peak
    EXPECT_NEAR(sampleAt(0.5f), 1.0f, 1e-3f);      // sustain
    EXPECT_NEAR(sampleAt(1.1f), 0.15625f, 1e-3f);  // decay, mirrored
    EXPECT_EQ(Manager.ActiveCount(), 1u);
    // Attack, sustain and decay add up to 1.2 s, at which point the manager drops the impulse.
    sampleAt(1.2f);
    EXPECT_EQ(Manager.ActiveCount(), 0u);
    EXPECT_FALSE(At({0, 0, 0}));
}

TEST_F(ImpulseFixture, PropagationDelaysFarListenersAndKeepsTheImpulseForThem) {
    Source.Definition.PropagationSpeed = 10.0f;
    Source.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
    Manager.Update(0.5f);
    EXPECT_TRUE(At({0, 0, 0}));
    EXPECT_FALSE(At({8, 0, 0}));  // reaches 8 units only at 0.8 s
    Manager.Update(0.8f);         // 1.3 s: over at the origin, 0.5 s into the signal at 8
    // An impulse can be over at one place and still active for another, so the manager must keep
    // it until the wave has passed its farthest reach.
    EXPECT_FALSE(At({0, 0, 0}));
    ASSERT_TRUE(At({8, 0, 0}));
    EXPECT_NEAR(Pos.y, 0.3f, 1e-3f);  // linear falloff at 8: 1 - 7/10
    Manager.Update(1.0f);
    EXPECT_EQ(Manager.ActiveCount(), 0u);  // 1 s + 11 units / 10 per s = 2.1 s
}

TEST_F(ImpulseFixture, RumbleIsRepeatableUnlessRandomized) {
    Source.Definition.ImpulseShape = ImpulseDefinition::Shape::Rumble;
    Source.Definition.Randomize = false;
    Source.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
    Manager.Update(0.33f);
    At({0, 0, 0});
    const Vec3 first = Pos;
    EXPECT_GT(glm::length(first), 0.01f);
    EXPECT_GT(std::abs(first.x), 0.0f);  // rumble shakes every axis
    Manager.Clear();
    Source.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
    Manager.Update(0.33f);
    At({0, 0, 0});
    // Compared exactly: without randomizing, a new impulse of the same age must repeat the signal
    // bit for bit.
    EXPECT_EQ(Pos, first);

    Manager.Clear();
    Source.Definition.Randomize = true;
    Source.GenerateImpulse({0, 0, 0}, Vec3(0, 1, 0));
    Manager.Update(0.33f);
    At({0, 0, 0});
    EXPECT_NE(Pos, first);
}

TEST_F(ImpulseFixture, NoManagerOrZeroForceMakesNothing) {
    EXPECT_FALSE(Source.GenerateImpulse({0, 0, 0}, 0.0f));
    ImpulseSource orphan;
    EXPECT_FALSE(orphan.GenerateImpulse({0, 0, 0}));
    {
        ImpulseManager gone;
        // The source outlives this manager and must notice that it is gone instead of using a
        // dangling reference.
        orphan.Manager = gone;
    }
    EXPECT_FALSE(orphan.GenerateImpulse({0, 0, 0}));
    EXPECT_EQ(Manager.ActiveCount(), 0u);
}

TEST_F(ImpulseFixture, ListenerScalesOffsetAndRotationByGain) {
    Source.Definition.RotationAmplitude = 10.0f;  // degrees per unit of push
    Source.GenerateImpulse({0, 0, 0}, Vec3(0, 0, 1));
    Manager.Update(0.5f);
    ImpulseListener listener{Manager};
    struct Case {
        float gain;
        float z;
        float angleDeg;  // about +x (the axis across a +z push)
    };
    // A negative gain reverses both push and rotation; it is not clamped to zero.
    for (const Case c : {Case{1.0f, 1.0f, 10.0f}, Case{2.0f, 2.0f, 20.0f}, Case{-2.0f, -2.0f, -20.0f}}) {
        SCOPED_TRACE(c.gain);
        listener.Gain = c.gain;
        const auto shake = listener.Evaluate({0, 0, 0});
        ASSERT_TRUE(shake);
        EXPECT_NEAR(shake->Position.z, c.z, 1e-4f);
        const Vec3 up = shake->Rotation * Vec3(0, 1, 0);
        // A turn by angle a about +x takes up to (0, cos a, sin a), so atan2 recovers the angle
        // with its sign.
        EXPECT_NEAR(std::atan2(up.z, up.y) * math::RAD2DEG, c.angleDeg, 1e-2f);
    }
    listener.ChannelMask = 2;
    EXPECT_FALSE(listener.Evaluate({0, 0, 0}));
}

TEST_F(ImpulseFixture, CameraListenerShakesTheCameraAndStopsWhenImpulsesEnd) {
    VirtualCamera cam("cam");
    cam.SetPose({{0, 0, -10}, math::Identity()});
    cam.AddImpulseListener().Manager = Manager;
    // Placed at the camera's own position so that distance does not weaken the push.
    Source.GenerateImpulse({0, 0, -10}, Vec3(0, -1, 0));
    // The manager goes first, so that the camera reads impulses at the current time and not those
    // of the previous frame.
    Manager.Update(0.5f);
    cam.Update(0.5f);
    EXPECT_NEAR(glm::length(cam.State().Position - Vec3(0, -1, -10)), 0.0f, 1e-4f);
    Manager.Update(1.0f);
    cam.Update(1.0f);
    // Exact equality shows that the shake was never written into the camera's base pose.
    EXPECT_EQ(cam.State().Position, Vec3(0, 0, -10));
}

TEST_F(ImpulseFixture, ManagerKeepsABoundedNumberOfImpulses) {
    // No time passes in the loop, so nothing expires and only the cap can hold the count down.
    for (std::size_t i = 0; i < ImpulseManager::MAX_IMPULSES + 10; ++i) Source.GenerateImpulse({0, 0, 0}, 1.0f);
    EXPECT_EQ(Manager.ActiveCount(), ImpulseManager::MAX_IMPULSES);
}

}  // namespace
}  // namespace engine
