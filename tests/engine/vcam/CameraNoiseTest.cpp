/*
 * Checks that camera shake is smooth, repeatable for a seed and added on top of a camera's framing
 * without feeding back into it. A noise advances its own time in Update, and Offset then reads the
 * pose for that moment, so the tests always update before they sample. Most of them run several
 * instances side by side on one shared profile and compare the offsets, which avoids depending on
 * particular noise values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/vcam/CameraNoise.h"
#include "engine/vcam/Perlin.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
namespace {

// Position and rotation get their own layers on all three axes, so a test can see either kind of
// shake. The result is const and may be shared by several noises.
std::shared_ptr<const NoiseProfile> OneLayerProfile() {
    NoiseProfile p;
    for (int a = 0; a < 3; ++a) {
        p.PositionLayers[a] = {{1.3f, 1.0f}};
        p.RotationLayers[a] = {{0.7f, 2.0f}};
    }
    return std::make_shared<const NoiseProfile>(p);
}

// Runs a noise for `frames` frames of dt and returns its offsets' positions.
std::vector<Vec3> Track(CameraNoise& noise, int frames, float dt) {
    // Advances the noise it is given, so a second call on the same object would continue the
    // track, not repeat it.
    std::vector<Vec3> out;
    for (int i = 0; i < frames; ++i) {
        noise.Update(dt);
        out.push_back(noise.Offset().Position);
    }
    return out;
}

TEST(PerlinTest, ValuesInRangeAndSmooth) {
    float prev = Perlin::Noise01(0.0f, 0.5f);
    // lo and hi start at the opposite ends of the expected range, so the samples pull them apart.
    float maxStep = 0.0f, lo = 1.0f, hi = 0.0f;
    for (int i = 1; i <= 2000; ++i) {
        // Steps of 0.01 walk from 0 to 20 along one line of the noise plane; the step limit of
        // 0.05 below therefore bounds the slope to about 5 per unit.
        const float v = Perlin::Noise01(i * 0.01f, 0.5f);
        maxStep = std::max(maxStep, std::abs(v - prev));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        prev = v;
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.3f);   // it actually varies
    EXPECT_LT(maxStep, 0.05f);  // and without jumps
}

TEST(CameraNoiseTest, DeterministicForASeedAndDistinctAcrossSeeds) {
    CameraNoise a, b, c;
    a.Profile = b.Profile = c.Profile = OneLayerProfile();
    a.Seed = b.Seed = 7;
    c.Seed = 8;
    const auto ta = Track(a, 50, 0.02f), tb = Track(b, 50, 0.02f), tc = Track(c, 50, 0.02f);
    float diff = 0.0f;
    for (size_t i = 0; i < ta.size(); ++i) {
        // Exact equality is intended: the same seed, profile and steps must give the same bits.
        EXPECT_EQ(ta[i], tb[i]);
        diff += glm::length(ta[i] - tc[i]);
    }
    EXPECT_GT(diff, 0.1f);
    float moved = 0.0f;  // the noise is not stuck on a lattice line
    for (size_t i = 1; i < ta.size(); ++i) moved += glm::length(ta[i] - ta[i - 1]);
    EXPECT_GT(moved, 0.1f);
}

TEST(CameraNoiseTest, AmplitudeGainScalesAndFrequencyGainSpeedsUp) {
    CameraNoise base, loud, fast;
    base.Profile = loud.Profile = fast.Profile = OneLayerProfile();
    loud.AmplitudeGain = 3.0f;
    fast.FrequencyGain = 2.0f;
    for (int i = 1; i <= 20; ++i) {
        base.Update(0.05f);
        loud.Update(0.05f);
        fast.Update(0.025f);  // half the time at twice the speed
        const Pose b = base.Offset(), l = loud.Offset(), f = fast.Offset();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(l.Position[axis], 3.0f * b.Position[axis], 1e-5f);
            EXPECT_NEAR(f.Position[axis], b.Position[axis], 1e-5f);
        }
        // The gain applies to the rotation angle, so the angles are compared rather than
        // quaternion components.
        EXPECT_NEAR(glm::angle(l.Rotation), 3.0f * glm::angle(b.Rotation), 1e-3f);
    }
}

// Hours into a session the noise must still move in small steps rather than float-rounded jumps.
TEST(CameraNoiseTest, StaysSmoothAfterALongSession) {
    CameraNoise noise;
    noise.Profile = OneLayerProfile();
    noise.FrequencyGain = 10.0f;
    // With a gain of 10 this is 36000 units of noise time. Floats there are about 0.004 apart,
    // while a frame below advances only 10 / 600 = 0.017, so a plain float counter would move in
    // visibly uneven steps.
    for (int i = 0; i < 60 * 60; ++i) noise.Update(1.0f);  // an hour in one-second frames
    Vec3 prev = noise.Offset().Position;
    float maxStep = 0.0f, moved = 0.0f;
    for (int i = 0; i < 100; ++i) {
        noise.Update(1.0f / 600.0f);
        const Vec3 p = noise.Offset().Position;
        maxStep = std::max(maxStep, glm::length(p - prev));
        moved += glm::length(p - prev);
        prev = p;
    }
    // The lower bound is needed because a frozen noise would pass the step limit.
    EXPECT_GT(moved, 0.05f);
    EXPECT_LT(maxStep, 0.1f);
}

TEST(CameraNoiseTest, NoProfileOrZeroGainMeansNoShake) {
    CameraNoise none;
    none.Update(0.3f);
    EXPECT_EQ(none.Offset().Position, Vec3(0.0f));
    CameraNoise muted;
    muted.Profile = OneLayerProfile();
    muted.AmplitudeGain = 0.0f;
    muted.Update(0.3f);
    EXPECT_EQ(muted.Offset().Position, Vec3(0.0f));
}

TEST(CameraNoiseTest, CameraAppliesNoiseInItsOwnAxesWithoutDisturbingTheBody) {
    VirtualCamera shaky("shaky"), calm("calm");
    for (VirtualCamera* cam : {&shaky, &calm}) {
        // The quarter turn makes camera axes differ from world axes; without it, an offset wrongly
        // added in world space would still pass.
        cam->SetPose({{0, 0, 0}, math::AngleAxis(90.0f, {0, 1, 0})});
        cam->AddFramingTransposer();
        cam->SetFollow([]() -> std::optional<Pose> { return Pose{}; });
    }
    CameraNoise& noise = shaky.AddNoise();
    noise.Profile = OneLayerProfile();
    for (int i = 0; i < 10; ++i) {
        shaky.Update(0.05f);
        calm.Update(0.05f);
        const Pose n = noise.Offset();
        // The undisturbed twin supplies position and rotation. If noise leaked into the body's
        // damped state, the two cameras would drift apart over the ten frames.
        const Vec3 expected = calm.State().Position + calm.State().Rotation * n.Position;
        EXPECT_NEAR(glm::length(shaky.State().Position - expected), 0.0f, 1e-4f);
    }
    noise.Profile.reset();  // turning noise off returns the camera to the undisturbed framing
    shaky.Update(0.05f);
    calm.Update(0.05f);
    EXPECT_NEAR(glm::length(shaky.State().Position - calm.State().Position), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
