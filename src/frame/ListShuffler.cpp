#include "frame/ListShuffler.h"

#include <chrono>

namespace Quorlin::Casual::SDK {

engine::Rng& ListShuffler::rng() {
    static engine::Rng generator(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace Quorlin::Casual::SDK
