/*
 * Steps a particle system by hand with fixed time slices and checks what it holds afterwards, then
 * checks the triangles built from particles and lines. Settings are fixed before a system is
 * constructed, Simulate advances its clock, and the particle list is read back with its derived
 * size, colour and world position. Minimum and maximum values are mostly set equal so that random
 * ranges collapse and results can be worked out by hand. Tests share no state beyond the settings
 * helper.
 */
#include <gtest/gtest.h>

#include "engine/render/EffectGeometry.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// One burst at time zero, no steady emission and a single 1 s cycle, so the particle count depends
// on the burst and the 0.5 s lifetime alone. Tests override fields on the returned copy before
// constructing a system.
ParticleSettings BurstOnly(int count) {
    ParticleSettings s;
    s.RateOverTime = 0;
    s.Bursts = {{0.0f, count}};
    s.Looping = false;
    s.DurationSec = 1.0f;
    s.StartLifetimeMinSec = s.StartLifetimeMaxSec = 0.5f;
    return s;
}

TEST(ParticleSystem, BurstLivesItsLifetimeThenTheSystemEnds) {
    ParticleSystem ps(BurstOnly(30));
    ps.Simulate(0.016f);
    EXPECT_EQ(ps.Particles().size(), 30u);
    for (int i = 0; i < 29; ++i) ps.Simulate(0.016f);  // 0.48 s
    EXPECT_EQ(ps.Particles().size(), 30u);
    // Total time is now 0.53 s, just past the 0.5 s lifetime.
    ps.Simulate(0.05f);
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_TRUE(ps.IsPlaying());  // still inside its 1 s cycle
    // Brings the clock to 1.13 s, past the only cycle, with no particles left.
    ps.Simulate(0.6f);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, RateEmitsAcrossFramesAndLoopsRepeatBursts) {
    ParticleSettings s;
    s.RateOverTime = 10;
    s.Bursts = {{0.5f, 5}};
    s.DurationSec = 1.0f;
    // Far longer than the 3 s simulated, so nothing dies and the live count equals the total
    // emitted.
    s.StartLifetimeMinSec = s.StartLifetimeMaxSec = 100;
    ParticleSystem ps(s);
    for (int i = 0; i < 100; ++i) ps.Simulate(0.01f);  // one cycle in small steps: 10 by rate + 5 by burst
    EXPECT_NEAR(double(ps.Particles().size()), 15.0, 1.0);
    ps.Simulate(2.0f);  // one long frame spanning two more cycles fires both bursts
    EXPECT_NEAR(double(ps.Particles().size()), 15.0 + 20.0 + 10.0, 1.0);
}

TEST(ParticleSystem, MaxParticlesCapsEmission) {
    ParticleSettings s = BurstOnly(50);
    s.MaxParticles = 20;
    ParticleSystem ps(s);
    ps.Simulate(0.01f);
    EXPECT_EQ(ps.Particles().size(), 20u);
}

TEST(ParticleSystem, SizeAndColourFollowLifeAndGravityPullsDown) {
    ParticleSettings s = BurstOnly(1);
    // With a 1 s lifetime, age in seconds equals the fraction of life: at 0.5 the size is 2 * 0.5
    // = 1 and green has fallen from 1 to 0.5.
    s.StartLifetimeMinSec = s.StartLifetimeMaxSec = 1.0f;
    s.StartSpeedMin = s.StartSpeedMax = 0;
    s.StartSizeMin = s.StartSizeMax = 2;
    s.SizeOverLife.Keys = {{0, 1}, {1, 0}};
    s.ColorOverLife.Keys = {{0, math::Rgba(1, 1, 1, 1)}, {1, math::Rgba(1, 0, 0, 0)}};
    s.GravityModifier = 1;
    s.Space = ParticleSpace::World;
    ParticleSystem ps(s);
    ps.Simulate(0.0f);
    for (int i = 0; i < 50; ++i) ps.Simulate(0.01f);
    ASSERT_EQ(ps.Particles().size(), 1u);
    const Particle& p = ps.Particles()[0];
    EXPECT_NEAR(ps.CurrentSize(p), 1.0f, 0.02f);
    Color c = ps.CurrentColor(p);
    EXPECT_NEAR(c.y, 0.5f, 0.02f);
    EXPECT_NEAR(c.w, 0.5f, 0.02f);
    EXPECT_LT(p.Velocity.y, -4.8f);  // 9.81 * 0.5 s
    // Free fall covers about 0.5 * 9.81 * 0.25 = 1.23 units.
    EXPECT_LT(ps.WorldPosition(p).y, -1.0f);
}

TEST(ParticleSystem, LocalParticlesFollowTheEmitterWorldOnesStay) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ParticleSettings s = BurstOnly(1);
        s.StartSpeedMin = s.StartSpeedMax = 0;
        s.Radius = 0;
        s.Space = space;
        ParticleSystem ps(s);
        ps.Simulate(0.01f);
        // The move must follow the first step: the particle has to be born at the origin for the
        // two spaces to differ.
        ps.SetTransform({10, 0, 0}, math::Identity());
        ps.Simulate(0.01f);
        float x = ps.WorldPosition(ps.Particles()[0]).x;
        EXPECT_FLOAT_EQ(x, space == ParticleSpace::Local ? 10.0f : 0.0f);
    }
}

TEST(ParticleSystem, ConeEmitsAlongTheEmitterForwardWithinItsAngle) {
    ParticleSettings s = BurstOnly(200);
    s.ConeAngleDeg = 20;
    s.Space = ParticleSpace::World;
    ParticleSystem ps(s);
    ps.SetTransform({0, 0, 0}, math::Euler({0, 90, 0}));  // forward is +x
    ps.Simulate(0.001f);
    for (const Particle& p : ps.Particles()) {
        Vec3 dir = glm::normalize(p.Velocity);
        // Cosine falls as the angle grows, so this lower bound caps the angle from the axis at 20
        // degrees plus half a degree of slack.
        EXPECT_GE(dir.x, std::cos(20.5f * math::DEG2RAD));
    }
}

TEST(EffectGeometry, BillboardsFaceTheCameraAndLinesSpanTheirWidth) {
    ParticleSettings s = BurstOnly(3);
    s.StartSpeedMin = s.StartSpeedMax = 0;
    ParticleSystem ps(s);
    ps.Simulate(0.01f);
    std::vector<EffectVertex> verts;
    EffectGeometry::BuildParticles(ps, {1, 0, 0}, {0, 1, 0}, verts);
    // Two triangles of three vertices for each of 3 particles.
    ASSERT_EQ(verts.size(), 18u);
    for (const EffectVertex& v : verts) EXPECT_NEAR(v.Position.z, ps.WorldPosition(ps.Particles()[0]).z, 1.1f);

    LineParams line;
    line.Points = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
    line.StartWidth = 1;
    line.EndWidth = 3;
    verts.clear();
    EffectGeometry::BuildLine(line, {4, 10, 0}, verts);  // camera above: ribbon lies flat in x/z
    // Three points make two segments of six vertices each.
    ASSERT_EQ(verts.size(), 12u);
    float maxZ = 0;
    for (const EffectVertex& v : verts) {
        EXPECT_NEAR(v.Position.y, 0.0f, 1e-5f);
        maxZ = std::max(maxZ, std::abs(v.Position.z));
    }
    EXPECT_NEAR(maxZ, 1.5f, 1e-4f);  // half the end width
    LineParams single;
    single.Points = {{0, 0, 0}};
    verts.clear();
    // One point forms no segment, so no vertices come out.
    EffectGeometry::BuildLine(single, {0, 0, -5}, verts);
    EXPECT_TRUE(verts.empty());
}

}  // namespace
}  // namespace engine
