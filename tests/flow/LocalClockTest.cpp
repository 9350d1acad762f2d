/*
 * Checks that a set clock start makes LocalDateTime::Now count from that moment, and that clearing
 * it brings back the wall clock.
 */
#include <gtest/gtest.h>

#include "frame/LocalDateTime.h"

using Quorlin::Casual::SDK::LocalDateTime;

TEST(LocalClockTest, ClockStartOverridesTheWallClockUntilCleared) {
    auto start = LocalDateTime::Parse("2026-03-01 23:59:58");
    ASSERT_TRUE(start);
    LocalDateTime::SetClockStart(*start);
    LocalDateTime now = LocalDateTime::Now();
    EXPECT_GE(now.ToSeconds(), start->ToSeconds());
    // Five seconds of slack for a slow run, here also crossing midnight.
    EXPECT_LT(now.ToSeconds(), start->ToSeconds() + 5);
    LocalDateTime::ClearClockStart();
    EXPECT_GT(LocalDateTime::Now().Year, 2000);
    EXPECT_NE(LocalDateTime::Now().ToText(), start->ToText());
}
