/*
 * Checks the tween clock: delays, loops, easing to exact values, pausing, restarting and the
 * choice between scaled and unscaled time. Tweens write into locals through lambdas, and nothing
 * moves until the manager is updated, so each test decides exactly which moments are seen. Most
 * use a linear ease, which lets expected values be worked out from elapsed time alone. Handles are
 * then asked for state, including after the tween or its manager has gone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TweenFixture.h"

namespace engine {
namespace {

using TweenTiming = testing::TweenFixture;

// Samples a linear 0 -> 10 value tween at fixed times; nullopt means "not written yet".
struct Sample {
    // Measured from the start of the sampling and not from the previous sample, so times must not
    // decrease down the list.
    float timeSec;
    std::optional<float> value;
};

// Turns absolute times into steps for both clocks. `value` and `written` must be the variables the
// tween's setter changes. A failed ASSERT leaves this helper only, and the calling test continues.
void ExpectSamples(TweenManager& manager, float& value, bool& written, const std::vector<Sample>& samples) {
    float now = 0.0f;
    for (const Sample& s : samples) {
        manager.Update(s.timeSec - now, s.timeSec - now);
        now = s.timeSec;
        SCOPED_TRACE("t = " + std::to_string(s.timeSec));
        if (!s.value) {
            EXPECT_FALSE(written);
        } else {
            ASSERT_TRUE(written);
            EXPECT_NEAR(value, *s.value, 1e-4f);
        }
    }
}

TEST_F(TweenTiming, DelayThenYoyoLoopsAtExactSampleTimes) {
    float value = -1.0f;
    bool written = false;
    int steps = 0, completes = 0;
    auto h = Tween::Value<float>(0.0f, 10.0f, 1.0f, [&](float v) { value = v, written = true; })
                 .SetEase(Ease::Linear)
                 .SetDelay(0.5f)
                 .SetLoops(3, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
    // After the 0.5 s delay the loops cover 0.5 to 1.5 (out), 1.5 to 2.5 (back) and 2.5 to 3.5
    // (out). So 1.75 s is a quarter of the way back, 7.5, and 3.0 s is halfway out again, 5.
    ExpectSamples(
        Manager, value, written,
        {{0.25f, std::nullopt}, {0.5f, 0.0f}, {1.0f, 5.0f}, {1.5f, 10.0f}, {1.75f, 7.5f}, {2.5f, 0.0f}, {3.0f, 5.0f}});
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(h.IsActive());
    // The delay does not count as progress: at 3.0 s, 2.5 s of the 3 s of loops have played.
    EXPECT_NEAR(h.ElapsedPercentage(), 2.5f / 3.0f, 1e-4f);
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTiming, RestartAndIncrementalLoops) {
    float restart = 0.0f, incremental = 0.0f;
    bool unused = false;
    Tween::Value<float>(0.0f, 10.0f, 1.0f, [&](float v) { restart = v; })
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart);
    Tween::Value<float>(0.0f, 10.0f, 1.0f, [&](float v) { incremental = v, unused = true; })
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    struct Row {
        float dt;
        float restart;
        float incremental;
    };
    // At an exact loop boundary the loop's end value stays on show until time moves on.
    const Row rows[] = {{0.5f, 5, 5}, {0.5f, 10, 10}, {0.25f, 2.5f, 12.5f}, {1.0f, 2.5f, 22.5f}, {5.0f, 10, 30}};
    // The steps add up to 0.5, 1, 1.25, 2.25 and 7.25 s. At 2.25 two loops are done: restarting
    // shows 2.5, while incremental adds the two finished loops for 22.5. The last step is clamped
    // to the end of the third loop.
    for (const Row& r : rows) {
        Run(1, r.dt);
        EXPECT_NEAR(restart, r.restart, 1e-4f);
        EXPECT_NEAR(incremental, r.incremental, 1e-4f);
    }
    EXPECT_EQ(Manager.ActiveCount(), 0);
}

TEST_F(TweenTiming, OneLargeStepRunsEveryLoopAndSpareTimeIsNotLost) {
    int steps = 0;
    float value = 0.0f;
    auto h = Tween::Value<float>(0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
                 .SetLoops(5, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; });
    Run(1, 10.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(value, 1.0f);  // an odd yoyo count ends at the far end
    EXPECT_FALSE(h.IsActive());

    // Endless loops: 2.25 loops in one step land a quarter into the third loop.
    float endless = 0.0f;
    auto e = Tween::Value<float>(0.0f, 4.0f, 1.0f, [&](float v) { endless = v; }).SetEase(Ease::Linear).SetLoops(-1);
    Run(1, 2.25f);
    EXPECT_NEAR(endless, 1.0f, 1e-4f);
    EXPECT_EQ(e.CompletedLoops(), 2);
    // An endless tween has no total length, and -1 stands for that.
    EXPECT_EQ(e.Duration(), -1.0f);
}

TEST_F(TweenTiming, FrameTimesThatDoNotSumExactlyStillEndOnTheLastFrame) {
    int completes = 0;
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { ++completes; });
    // 0.1 has no exact binary form, so the sum of ten steps need not equal 1. The tween must
    // neither end a frame early nor need an eleventh.
    Run(9, 0.1f);
    EXPECT_EQ(completes, 0);
    Run(1, 0.1f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, ToReadsTheStartValueWhenTheDelayEnds) {
    Vec3 pos{1, 2, 3};
    Tween::Move([&] { return pos; }, [&](Vec3 p) { pos = p; }, Vec3{11, 2, 3}, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(1.0f);
    Run(1, 0.5f);
    pos = {5, 2, 3};  // moved by someone else during the delay
    // The delay ends here, and the getter now returns x = 5. Half a second later the value is
    // halfway from 5 to 11, which is 8; a start read at creation would have given 6.
    Run(1, 0.5f);
    EXPECT_EQ(pos, (Vec3{5, 2, 3}));
    Run(1, 0.5f);
    EXPECT_NEAR(pos.x, 8.0f, 1e-4f);
}

TEST_F(TweenTiming, IntValuesRoundAndEndExactly) {
    std::vector<int> seen;
    Tween::Value<int>(0, 10, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // The raw values are 2.6, 5.2 and 7.8, rounded to 3, 5 and 8. The fourth step passes 1 s and
    // gives the end value itself.
    Run(4, 0.26f);
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 8, 10}));
}

TEST_F(TweenTiming, ZeroDurationAndBrokenTimesEndOnTheFirstUpdate) {
    std::vector<float> values;
    int completes = 0;
    // Zero, negative and NaN durations are treated alike: one write of the end value and one
    // completion.
    Tween::Value<float>(0.0f, 3.0f, 0.0f, [&](float v) { values.push_back(v); }).OnComplete([&] { ++completes; });
    Tween::Value<float>(0.0f, 3.0f, -2.0f, [&](float v) { values.push_back(v); }).OnComplete([&] { ++completes; });
    Tween::Value<float>(0.0f, 3.0f, std::nanf(""), [&](float v) { values.push_back(v); }).OnComplete([&] {
        ++completes;
    });
    EXPECT_TRUE(values.empty());  // nothing runs before the first update
    Run(1, 0.0f);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 3.0f, 3.0f}));
    EXPECT_EQ(completes, 3);
}

TEST_F(TweenTiming, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is game time and the second unscaled time. Over the next two updates the
    // scaled tween gains 0 + 0.125 and the unscaled one 0.25 + 0.25.
    Manager.Update(0.0f, 0.25f);    // game time paused
    Manager.Update(0.125f, 0.25f);  // slow motion at half speed
    EXPECT_FLOAT_EQ(scaled, 0.125f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Manager.Update(-1.0f, std::nanf(""));  // broken frame times advance nothing
    EXPECT_FLOAT_EQ(scaled, 0.125f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTiming, PausePlayRestartAndProgress) {
    float value = 0.0f;
    int starts = 0;
    auto h = Tween::Value<float>(0.0f, 8.0f, 2.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnStart([&] {
        ++starts;
    });
    Run(1, 1.0f);
    EXPECT_FLOAT_EQ(h.ElapsedPercentage(), 0.5f);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // These 3 s are dropped, not saved up: after Play the value goes on from 4 at 4 units per
    // second and reaches 6 in half a second.
    Run(3, 1.0f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    h.Play();
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 6.0f);
    h.Restart();
    EXPECT_FLOAT_EQ(h.ElapsedPercentage(), 0.0f);
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(starts, 1);  // OnStart belongs to the first play only
    // Counting from the restart, 0.5 + 1.5 completes the 2 s duration.
    Run(1, 1.5f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTiming, DelayedCallWaitsOnTheTweenClock) {
    int calls = 0;
    auto h = Tween::Call(0.3f, [&] { ++calls; });
    Run(2, 0.1f);
    EXPECT_EQ(calls, 0);
    Run(1, 0.1f);
    EXPECT_EQ(calls, 1);
    Run(5, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTiming, HandlesOutliveTheirTweens) {
    TweenHandle h;
    {
        TweenManager other;
        // Made on the inner manager and not on the fixture's, so leaving the block destroys the
        // tween while the handle lives on.
        h = other.Value<float>(0.0f, 1.0f, 1.0f, [](float) {});
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    // On a dead handle the calls still chain and have no effect.
    h.SetLoops(3).OnComplete([] {}).Restart();
    EXPECT_EQ(h.ElapsedPercentage(), 0.0f);
    EXPECT_FALSE(TweenHandle().IsPlaying());
}

}  // namespace
}  // namespace engine
