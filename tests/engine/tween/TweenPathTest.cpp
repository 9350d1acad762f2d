/*
 * Checks waypoint paths at two levels: the path geometry alone, and paths played as tweens through
 * the fixture's manager. The geometry tests build a path and query it by distance without a clock.
 * The playing tests create a tween whose setter writes a local position, then step the manager by
 * hand, so results depend on the time passed in and not on real time. Waypoint callbacks are
 * collected as index lists, which checks order, omissions and repeats in one comparison.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/TweenPath.h"

namespace engine {
namespace {

using TweenPaths = testing::TweenFixture;

// The tolerance is absolute and applies to each component on its own, so it suits coordinates of a
// few units such as those used here.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Five corners with unequal legs (4, 3, about 4.12 and about 5.48), so waypoints do not sit at
// equal fractions of the path. Callback tests expect the indices 0 to 4 from it.
const std::vector<Vec3> ZIGZAG = {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 1, 3}, {2, 2, 8}};

TEST(TweenPathGeometry, LinearPathsMeasureAndInterpolateExactly) {
    // The legs are 3 and 4 long, 7 together. Distance 5 uses up the first leg and goes 2 into the
    // second, giving (3, 2, 0). Distances outside 0 to 7 clamp to the end points.
    TweenPath path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear, 1);
    EXPECT_FLOAT_EQ(path.Length(), 7.0f);
    EXPECT_FLOAT_EQ(path.WaypointDistance(1), 3.0f);
    ExpectNear(path.PointAtDistance(1.5f), {1.5f, 0, 0});
    ExpectNear(path.PointAtDistance(5.0f), {3, 2, 0});
    ExpectNear(path.PointAtDistance(-1.0f), {0, 0, 0});
    ExpectNear(path.PointAtDistance(99.0f), {3, 4, 0});
    // Waypoint 1 lies at distance 3, and an exact hit counts as reached: 2.9 still answers 0 and
    // 3.0 answers 1. Searching forward from 3.1 skips it and finds 2.
    EXPECT_EQ(path.LastWaypointAtOrBefore(2.9f), 0);
    EXPECT_EQ(path.LastWaypointAtOrBefore(3.0f), 1);
    EXPECT_EQ(path.FirstWaypointAtOrAfter(3.1f), 2);
}

TEST(TweenPathGeometry, CatmullRomPassesThroughEveryWaypoint) {
    for (int subdivisions : {1, 4, 20}) {
        SCOPED_TRACE(subdivisions);
        TweenPath path(ZIGZAG, PathType::CatmullRom, subdivisions);
        // A round trip: the distance stored for a waypoint must lead back to that waypoint, even
        // with one subdivision.
        for (int i = 0; i < path.WaypointCount(); ++i)
            ExpectNear(path.PointAtDistance(path.WaypointDistance(i)), ZIGZAG[i]);
        // A curve through the corners is longer than the straight chords.
        EXPECT_GT(path.Length(), TweenPath(ZIGZAG, PathType::Linear, 1).Length() - 1e-3f);
    }
    // Between waypoints the curve bends away from the chord.
    TweenPath curve(ZIGZAG, PathType::CatmullRom, 10);
    // Segment 1 joins (4, 0, 0) and (4, 0, 3), so its chord stays at x = 4. The neighbours on both
    // sides have x = 0, which makes the curve bulge outwards past 4.
    const Vec3 mid = curve.PointOnSegment(1, 0.5f);
    EXPECT_GT(mid.x, 4.0f);
}

TEST(TweenPathGeometry, DegeneratePaths) {
    // With no waypoints there is nothing to sample, and queries answer the origin. The single
    // point below also passes zero subdivisions, which must not upset the lookup.
    TweenPath empty({}, PathType::CatmullRom, 5);
    EXPECT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.PointAtDistance(1.0f), {0, 0, 0});
    TweenPath single({{1, 2, 3}}, PathType::CatmullRom, 0);
    ExpectNear(single.PointAtDistance(0.5f), {1, 2, 3});
    // The doubled first point makes a leg of length zero. Distance 1 must fall halfway along the
    // second leg, with no division by the empty one.
    TweenPath repeated({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, PathType::Linear, 1);
    EXPECT_FLOAT_EQ(repeated.Length(), 2.0f);
    ExpectNear(repeated.PointAtDistance(1.0f), {1, 0, 0});
}

TEST_F(TweenPaths, WaypointCallbacksFireOnceEachInOrderAtAnyStepSize) {
    // The steps range from about 200 per flight down to a single one that overshoots the 2 s
    // duration.
    for (float dt : {0.01f, 0.3f, 0.7f, 5.0f}) {
        SCOPED_TRACE(dt);
        std::vector<int> reached;
        std::vector<Vec3> positionAtReach;
        Vec3 pos{-1.0f};
        auto h =
            Tween::Path([&](Vec3 p) { pos = p; }, ZIGZAG, 2.0f, PathType::CatmullRom, 5).OnWaypointChange([&](int i) {
                reached.push_back(i);
                positionAtReach.push_back(pos);
            });
        // The frame cap stops a tween that never ends from hanging the test. At the smallest step
        // it allows 4 s, twice the duration.
        for (int i = 0; i < 400 && h.IsActive(); ++i) Run(1, dt);
        EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 4}));
        ExpectNear(pos, ZIGZAG.back());
        EXPECT_NE(positionAtReach.front(), Vec3(-1.0f));  // the step's write comes before its callbacks
        ExpectNear(positionAtReach.back(), ZIGZAG.back());
    }
}

TEST_F(TweenPaths, StraightCatmullRomFlightTravelsAtConstantSpeedAfterItsDelay) {
    // Start, midpoint, target: one subdivision, linear ease, delayed start.
    const Vec3 from{0, 0, 0}, to{0, 0, 10};
    std::vector<Vec3> waypoints = {from, (from + to) * 0.5f, to};
    Vec3 pos = from;
    std::vector<std::pair<float, int>> reached;
    float now = 0.0f;
    Tween::Path([&](Vec3 p) { pos = p; }, waypoints, 5.0f, PathType::CatmullRom, 1)
        .SetEase(Ease::Linear)
        .SetDelay(2.0f)
        .OnWaypointChange([&](int i) { reached.emplace_back(now, i); });
    // 0.125 is exact in binary, so summed times carry no rounding: frames 16, 36 and 56 fall
    // exactly on 2, 4.5 and 7 s, when the start, midpoint and target are reported.
    for (int frame = 1; frame <= 80; ++frame) {
        now = frame * 0.125f;
        Run(1, 0.125f);
        const float expected = std::clamp((now - 2.0f) / 5.0f, 0.0f, 1.0f) * 10.0f;
        ASSERT_NEAR(pos.z, expected, 1e-3f) << "at " << now;
        ASSERT_NEAR(pos.x, 0.0f, 1e-5f);
    }
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_FLOAT_EQ(reached[0].first, 2.0f);
    EXPECT_FLOAT_EQ(reached[1].first, 4.5f);
    EXPECT_FLOAT_EQ(reached[2].first, 7.0f);
}

TEST_F(TweenPaths, SpeedBasedDurationAndDegenerateSpeeds) {
    const std::vector<Vec3> line = {{0, 0, 0}, {6, 0, 0}};
    auto h = Tween::PathAtSpeed([](Vec3) {}, line, 2.0f);
    EXPECT_FLOAT_EQ(h.Duration(), 3.0f);

    // A zero-length path takes no time; a speed that cannot arrive jumps to the end instead of hanging.
    for (float speed : {1.0f, 0.0f, -3.0f}) {
        SCOPED_TRACE(speed);
        Vec3 pos{-1.0f};
        int completes = 0;
        // A positive speed is paired with a single point, so the path has no length. Zero and
        // negative speeds get the 6 unit line, which they could never travel.
        const auto points = speed > 0.0f ? std::vector<Vec3>{{5, 0, 5}} : line;
        Tween::PathAtSpeed([&](Vec3 p) { pos = p; }, points, speed).OnComplete([&] { ++completes; });
        Run(1, 0.02f);
        EXPECT_EQ(completes, 1);
        ExpectNear(pos, points.back());
    }
}

TEST_F(TweenPaths, YoyoReportsTheWaypointsBackwardsWithoutRepeatingTheTurn) {
    std::vector<int> reached;
    Tween::Path([](Vec3) {}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Yoyo)
        .OnWaypointChange([&](int i) { reached.push_back(i); });
    Run(20, 0.2f);
    // Out gives 0, 1, 2, back gives 1, 0, and out again gives 1, 2. The turning points 2 and 0
    // appear once per turn although two loops share them.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
}

TEST_F(TweenPaths, IncrementalLoopsCarryThePathOn) {
    Vec3 pos{0.0f};
    Tween::Path([&](Vec3 p) { pos = p; }, {{0, 0, 0}, {2, 0, 1}}, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    // One and a half loops: the finished loop contributes its whole offset (2, 0, 1) and the
    // current one half of it, so the position is (3, 0, 1.5).
    Run(1, 1.5f);
    ExpectNear(pos, {3, 0, 1.5f});
    Run(1, 0.5f);
    ExpectNear(pos, {4, 0, 2});
}

TEST_F(TweenPaths, KillingFromAWaypointCallbackStopsTheRest) {
    std::vector<int> reached;
    // Declared before the tween because the callback captures it by reference. It is assigned
    // before the first update, so the callback finds a valid handle.
    TweenHandle h;
    h = Tween::Path([](Vec3) {}, ZIGZAG, 1.0f).OnWaypointChange([&](int i) {
        reached.push_back(i);
        if (i == 2) h.Kill();
    });
    Run(1, 1.0f);  // one step passes every waypoint
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenPaths, CompletingReportsTheRemainingWaypoints) {
    std::vector<int> reached;
    Vec3 pos{0.0f};
    auto h =
        Tween::Path([&](Vec3 p) { pos = p; }, ZIGZAG, 10.0f).OnWaypointChange([&](int i) { reached.push_back(i); });
    Run(1, 0.1f);
    // Only 0.1 s of 10 has played. Completing through Kill(true) reports what is left in order and
    // does not repeat the waypoint already reported.
    h.Kill(true);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 4}));
    ExpectNear(pos, ZIGZAG.back());
}

}  // namespace
}  // namespace engine
