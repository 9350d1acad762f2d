#include "frame/ListShuffler.h"

#include <chrono>

namespace Quorlin::Casual::SDK {

engine::Rng& ListShuffler::rng() {
    // With a seed given the picks follow it (a stream of their own, so they never shift the shared one);
    // without, they differ between launches.
    static engine::Rng generator(
        engine::Random::Seeded() ? engine::Random::SeedValue() ^ 0x5DEECE66Dull
                                 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace Quorlin::Casual::SDK
