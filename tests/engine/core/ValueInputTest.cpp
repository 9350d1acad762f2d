/*
 * Checks three small value types on their own, without an Engine: queued input applied by
 * BeginFrame, seeded random ranges, and a Ref that notices its target's death.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

using namespace engine;

TEST(InputTest, TapWithinOneFrameReportsDownAndUp) {
    Input in;
    in.Queue({InputEventType::PointerDown, {0.25f, 0.75f}, "", 0});
    in.Queue({InputEventType::PointerUp, {0.25f, 0.75f}, "", 0});
    in.Queue({InputEventType::KeyDown, {}, "1", 0});
    in.Queue({InputEventType::KeyUp, {}, "1", 0});
    in.BeginFrame();
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_TRUE(in.GetKeyDown("1"));
    EXPECT_FALSE(in.GetKey("1"));
    Vec2 px = in.ScreenPosition();
    EXPECT_FLOAT_EQ(px.x, 0.25f * 540);
    // The queued y counts from the top, so 0.75 becomes 1 - 0.75 = 0.25 of 960, which is 240.
    EXPECT_FLOAT_EQ(px.y, 0.25f * 960) << "screen pixels count y up from the bottom";
    in.BeginFrame();
    EXPECT_FALSE(in.PointerDown());
    EXPECT_FALSE(in.GetKeyDown("1"));
    EXPECT_TRUE(in.Touches().empty());
}

TEST(RandomTest, SeededAndRangeBounds) {
    Rng a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(10), b.Next(10));
    for (int i = 0; i < 1000; ++i) {
        int v = a.Next(3, 5);
        EXPECT_TRUE(v == 3 || v == 4);
    }
    // The upper bound is left out of a range, and an empty range gives its lower bound.
    EXPECT_EQ(a.Next(5, 5), 5);
    EXPECT_EQ(a.Next(0), 0);
}

TEST(RefTest, TurnsFalseWhenTargetDies) {
    struct Thing : Lifetime {};
    Ref<Thing> r;
    EXPECT_FALSE(r);
    {
        Thing t;
        r = Ref<Thing>(&t);
        EXPECT_TRUE(r);
    }
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Get(), nullptr);
}
