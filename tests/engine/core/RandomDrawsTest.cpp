// The engine's draws are its own arithmetic so that the browser build (libc++) plays the desktop's
// game: they must stay what libstdc++'s distributions give for the same generator, or every seeded run
// recorded on the desktop would change.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "engine/core/Random.h"

using engine::Rng;

#if defined(__GLIBCXX__)
TEST(RandomDrawsTest, IntegersMatchLibstdcxxAcrossRanges) {
    struct Range {
        int lo, hi;  // [lo, hi)
    };
    // Small, odd, power-of-two, negative and the widest ranges: each takes another path of the rejection.
    const Range ranges[] = {{0, 1},       {0, 2},
                            {0, 3},       {0, 10},
                            {3, 5},       {-7, 7},
                            {0, 1024},    {0, 1000003},
                            {-100, 900},  {INT_MIN, 0},
                            {0, INT_MAX}, {INT_MIN, INT_MAX},
                            {-1, 0},      {INT_MAX - 2, INT_MAX}};
    for (uint64_t seed : {1ull, 42ull, 12345ull, 0x9E3779B97F4A7C15ull}) {
        for (const Range& r : ranges) {
            Rng ours(seed);
            std::mt19937_64 theirs(seed);
            std::uniform_int_distribution<int> d(r.lo, r.hi - 1);
            for (int i = 0; i < 2000; ++i)
                ASSERT_EQ(ours.Next(r.lo, r.hi), d(theirs))
                    << "seed " << seed << " range [" << r.lo << ", " << r.hi << ") draw " << i;
        }
    }
}

TEST(RandomDrawsTest, DoublesMatchLibstdcxxBitForBit) {
    for (uint64_t seed : {1ull, 7ull, 12345ull}) {
        Rng ours(seed);
        std::mt19937_64 theirs(seed);
        std::uniform_real_distribution<double> d(0.0, 1.0);
        for (int i = 0; i < 20000; ++i) {
            const double a = ours.NextDouble(), b = d(theirs);
            ASSERT_EQ(a, b) << "seed " << seed << " draw " << i;
        }
    }
}
#endif
