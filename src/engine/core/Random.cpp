/*
 * Draws numbers from 64-bit Mersenne Twister streams. The static functions share one
 * function-local generator with a fixed starting seed, so a run that never seeds it still repeats
 * the same draws. Seeding restarts that generator and also records the seed for others to read.
 */
#include "engine/core/Random.h"

namespace engine {

int Rng::Next(int maxExclusive) { return Next(0, maxExclusive); }

int Rng::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Next(0, 6) draws 0 to 5.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_gen);
}

double Rng::NextDouble() {
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(_gen);
}

Rng& Random::Shared() {
    static Rng rng(12345);
    return rng;
}

namespace {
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

uint64_t Random::SeedValue() { return Given().value; }

float Random::Value() { return static_cast<float>(Shared().NextDouble()); }

int Random::Range(int minInclusive, int maxExclusive) { return Shared().Next(minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * static_cast<float>(Shared().NextDouble());
}

}  // namespace engine
