/*
 * Checks the easing curves first as plain functions of progress and then as applied by running
 * tweens. The direct tests cover end points, sample values, out-of-range input and the mapping
 * between curves and names, with AllEases() supplying the full list where a rule must hold for
 * every curve. The last test goes through the tween fixture, whose Run steps the tweens, and reads
 * the eased values back from their setters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // A changed number of curves fails here, a reminder to look at the tests that rely on this
    // list.
    ASSERT_EQ(AllEases().size(), 31u);
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Near the ends the curves are continuous: no jump hidden by the clamping at exactly 0 and 1.
        EXPECT_NEAR(EvaluateEase(ease, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
        const float mid = EvaluateEase(ease, 0.5f);
        EXPECT_TRUE(std::isfinite(mid));
    }
}

TEST(Ease, KnownValuesAndShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Samples worked out from the formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InSine at
    // 1/3 is 1 - cos(pi/6), about 0.134.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InSine, 1.0f / 3.0f, 1.0f - std::cos(3.14159265f / 6.0f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
    // The Back curves overshoot, which is their point; In curves undershoot below zero.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.2f), 1.0f);
}

// The results are compared exactly, because clamped progress must give the end values themselves.
// NaN counts as not started and yields 0.
TEST(Ease, OutOfRangeAndNaNProgressClamp) {
    EXPECT_EQ(EvaluateEase(Ease::OutQuad, -3.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(Ease::OutQuad, 7.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(Ease::OutQuad, std::nanf("")), 0.0f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease ease : AllEases()) EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    // Lookup is case sensitive, and an unknown name gives an empty optional instead of a default
    // curve.
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

using TweenEase = testing::TweenFixture;

TEST_F(TweenEase, DefaultIsOutQuadAndCustomCurvesApply) {
    // No curve used here returns -1, so a setter that did not run would show.
    float plain = -1.0f, linear = -1.0f, custom = -1.0f;
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { plain = v; });
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { linear = v; }).SetEase(Ease::Linear);
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { custom = v; }).SetEase([](float t) { return t * t * t; });
    // One update of half a second on one-second tweens puts all three at progress 0.5: OutQuad
    // gives 0.75, linear 0.5 and the cube 0.125.
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(plain, EvaluateEase(DEFAULT_EASE, 0.5f));
    EXPECT_FLOAT_EQ(plain, 0.75f);
    EXPECT_FLOAT_EQ(linear, 0.5f);
    EXPECT_FLOAT_EQ(custom, 0.125f);
}

}  // namespace
}  // namespace engine
