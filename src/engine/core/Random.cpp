/*
 * Turns raw 64-bit Mersenne twister draws into bounded integers and fractions, and holds the
 * process-wide generator, seed and entropy behind Random's static methods. Value and Range draw
 * from the one generator in Shared(), so every call shifts what later callers get.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <cmath>

namespace engine {

int Rng::Next(int maxExclusive) { return Next(0, maxExclusive); }

int Rng::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting: INT_MIN to INT_MAX spans 4294967295, which an int cannot hold.
    const uint64_t range = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    using Wide = unsigned __int128;
    Wide product = Wide(_gen()) * range;
    auto low = uint64_t(product);
    // The costly modulo runs only for a low half below the range. With a range of 6 the threshold
    // is 4, so low halves 0 to 3 are redrawn.
    if (low < range) {
        const uint64_t threshold = (0 - range) % range;  // 2^64 mod range: the draws that would bias
        while (low < threshold) {
            product = Wide(_gen()) * range;
            low = uint64_t(product);
        }
    }
    return int(int64_t(minInclusive) + int64_t(product >> 64));
}

double Rng::NextDouble() {
    // Rounded to the nearest double, the largest draws reach 2^64 itself: they become the double below 1.
    const double value = double(_gen()) / 18446744073709551616.0;
    return value < 1.0 ? value : std::nextafter(1.0, 0.0);
}

Rng& Random::Shared() {
    // The fixed start makes a run that never calls Seed() repeat the same shared draws.
    static Rng rng(12345);
    return rng;
}

namespace {
// The flag tells a given seed of 0 from none.
struct SeedState {
    bool given = false;
    uint64_t value = 0;
};
SeedState& Given() {
    static SeedState state;
    return state;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Given() = {true, seed};
    Shared().Seed(seed);
}

bool Random::Seeded() { return Given().given; }

namespace {
uint64_t& EntropyValue() {
    // The clock is read once, on first use, so later readers get the same value until SetEntropy
    // replaces it.
    static uint64_t value = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return value;
}
}  // namespace

void Random::SetEntropy(uint64_t entropy) { EntropyValue() = entropy; }

uint64_t Random::Entropy() { return EntropyValue(); }

uint64_t Random::SeedValue() { return Given().value; }

float Random::Value() { return static_cast<float>(Shared().NextDouble()); }

int Random::Range(int minInclusive, int maxExclusive) { return Shared().Next(minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * static_cast<float>(Shared().NextDouble());
}

}  // namespace engine
