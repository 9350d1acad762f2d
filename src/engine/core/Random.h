#pragma once
// Seedable pseudo-random numbers. `Random` is the engine's one shared generator (seeded by --seed);
// `Rng` is an independent generator for code that keeps its own stream.
//
// The draws are the engine's own arithmetic over the 64-bit Mersenne twister, not the standard library's
// distributions: those are left to each library (libstdc++ and libc++ turn the same bits into different
// numbers), and one seed must play the same game on the desktop and in the browser. The arithmetic is
// libstdc++'s, so that desktop runs recorded before kept their draws.
#include <cstdint>
#include <random>

namespace engine {

class Rng {
public:
    explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) : _gen(seed) {}
    void Seed(uint64_t seed) { _gen.seed(seed); }
    // 0 <= result < maxExclusive (0 when maxExclusive <= 0).
    int Next(int maxExclusive);
    // minInclusive <= result < maxExclusive (minInclusive when the range is empty), unbiased: a draw is
    // multiplied into the range in 128 bits and redrawn only when it falls in the uneven remainder.
    int Next(int minInclusive, int maxExclusive);
    // 0 <= result < 1: the top 53 bits' worth of one 64-bit draw, scaled by 2^-64.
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
    // What unseeded generators of their own start from (a clock reading by default): a recorded session
    // sets the one its run had, so that even an unseeded run plays back the same.
    static void SetEntropy(uint64_t entropy);
    static uint64_t Entropy();
};

}  // namespace engine
