#pragma once
// Seedable pseudo-random numbers. `Random` is the engine's one shared generator (seeded by --seed);
// `Rng` is an independent generator for code that keeps its own stream.
#include <cstdint>
#include <random>

namespace engine {

class Rng {
public:
    explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) : _gen(seed) {}
    void Seed(uint64_t seed) { _gen.seed(seed); }
    // 0 <= result < maxExclusive (0 when maxExclusive <= 0).
    int Next(int maxExclusive);
    // minInclusive <= result < maxExclusive (minInclusive when the range is empty).
    int Next(int minInclusive, int maxExclusive);
    // 0 <= result < 1.
    double NextDouble();

private:
    std::mt19937_64 _gen;
};

class Random {
public:
    static void Seed(uint64_t seed);
    // The seed given to Seed(), if any: generators of their own derive theirs from it so that one --seed
    // reproduces every draw of a run.
    static bool Seeded();
    static uint64_t SeedValue();
    // Uniform in [0, 1].
    static float Value();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static Rng& Shared();
};

}  // namespace engine
