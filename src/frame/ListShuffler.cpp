#include "frame/ListShuffler.h"

namespace Quorlin::Casual::SDK {

engine::Rng& ListShuffler::rng() {
    // With a seed given the picks follow it (a stream of their own, so they never shift the shared one);
    // without, they differ between launches.
    static engine::Rng generator(engine::Random::Seeded() ? engine::Random::SeedValue() ^ 0x5DEECE66Dull
                                                          : engine::Random::Entropy());
    return generator;
}

}  // namespace Quorlin::Casual::SDK
