/*
 * Checks how AnimationCurve computes values between keys, outside the key range and from unusual
 * key lists. Expected numbers come from simple shapes that can be worked out by hand, and the
 * smooth mode is also sampled densely to catch overshoot that a few points would miss. The curves
 * are built in memory, so no loader is involved.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::CurveInterpolation;
using engine::CurveWrap;
using engine::Keyframe;

TEST(AnimationCurve, InterpolationModesBetweenKeys) {
    struct Case {
        CurveInterpolation Mode;
        float At;
        float Expected;
    };
    // The curve goes from 0 to 10 over one second. Constant holds 0 until the next key and takes
    // 10 exactly at it. Smooth with flat ends follows 3t^2 - 2t^3, so t = 0.1 gives 0.028 and a
    // value of 0.28.
    const Case cases[] = {
        {CurveInterpolation::Linear, 0.25f, 2.5f},   {CurveInterpolation::Linear, 1.0f, 10.0f},
        {CurveInterpolation::Constant, 0.99f, 0.0f}, {CurveInterpolation::Constant, 1.0f, 10.0f},
        {CurveInterpolation::Smooth, 0.5f, 5.0f},  // flat ends: symmetric ease
        {CurveInterpolation::Smooth, 0.1f, 0.28f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve({Keyframe{0, 0, 0, 0, c.Mode}, Keyframe{1, 10, 0, 0, c.Mode}});
        EXPECT_NEAR(curve.Evaluate(c.At), c.Expected, 1e-4f) << "mode " << int(c.Mode) << " at " << c.At;
    }
}

TEST(AnimationCurve, SmoothKeysPassThroughValuesWithoutOvershoot) {
    AnimationCurve curve({{0, 0}, {0.25f, 30}, {0.5f, 0}, {0.75f, -30}, {1, 0}});
    float maxV = -1e9f, minV = 1e9f;
    // Steps of 1/400 land exactly on the key times, for example 100/400 = 0.25, so the peak and
    // the trough are themselves among the samples.
    for (int i = 0; i <= 400; ++i) {
        float v = curve.Evaluate(i / 400.0f);
        maxV = std::max(maxV, v);
        minV = std::min(minV, v);
    }
    EXPECT_NEAR(curve.Evaluate(0.25f), 30.0f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(0.75f), -30.0f, 1e-4f);
    EXPECT_LE(maxV, 30.0f + 1e-3f);
    EXPECT_GE(minV, -30.0f - 1e-3f);
    // A monotone rise stays monotone through its middle key.
    AnimationCurve rise({{0, 0}, {0.1f, 9}, {1, 10}});
    // Starts below the first value of 0, so the first comparison passes. The slope drops from 90
    // to about 1.1 at the middle key; a plain average slope of 10 there would push the curve above
    // 10 before the end.
    float prev = -1;
    for (int i = 0; i <= 100; ++i) {
        float v = rise.Evaluate(i / 100.0f);
        EXPECT_GE(v, prev - 1e-5f);
        prev = v;
    }
}

TEST(AnimationCurve, FreeTangentsAndWrapModes) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_NEAR(ease.Evaluate(1.0f), 0.5f, 1e-5f);
    // A straight line would give exactly 0.1 here, so a smaller value proves the flat start.
    EXPECT_LT(ease.Evaluate(0.2f), 0.1f);  // slow start

    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    // Without a wrap mode set, times outside the keys hold the nearest end value.
    EXPECT_FLOAT_EQ(line.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(7.0f), 1.0f);
    line.PostWrap = CurveWrap::Loop;
    line.PreWrap = CurveWrap::Loop;
    EXPECT_NEAR(line.Evaluate(2.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(-0.25f), 0.75f, 1e-5f);
    // Odd passes run backwards: 1.25 is read at 2 - 1.25 = 0.75, while 2.25 is in a forward pass
    // again and is read at 0.25.
    line.PostWrap = CurveWrap::PingPong;
    EXPECT_NEAR(line.Evaluate(1.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.25f), 0.25f, 1e-5f);

    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4).Evaluate(100.0f), 4.0f);
    // Keys given out of order are sorted; a duplicate time keeps the last key.
    AnimationCurve messy({Keyframe{1, 5, 0, 0, CurveInterpolation::Linear},
                          Keyframe{0, 0, 0, 0, CurveInterpolation::Linear},
                          Keyframe{1, 10, 0, 0, CurveInterpolation::Linear}});
    // The keys at time 1 collapse into the later one, value 10. Halfway is then 5; keeping the
    // earlier key would give 2.5.
    ASSERT_EQ(messy.Keys().size(), 2u);
    EXPECT_NEAR(messy.Evaluate(0.5f), 5.0f, 1e-5f);
}
