#pragma once
// Shuffles and random picks from lists, with one generator of its own, seeded when the class is first
// used from the run's --seed when one was given, else from the clock (so picks differ between launches);
// either way they never disturb the engine's shared stream.
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Quorlin::Casual::SDK {

class ListShuffler {
public:
    ListShuffler() = delete;

    static engine::Rng& rng();

    // Fisher-Yates from the end; lists of 0 or 1 elements draw nothing.
    template <class E>
    static void Shuffle(std::vector<E>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = rng().Next(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // The list must not be empty (caller error).
    template <class E>
    static E& GetRandomFromList(std::vector<E>& list) {
        return list[rng().Next(0, static_cast<int>(list.size()))];
    }
    // Reorders the caller's list, then picks from it.
    template <class E>
    static E& GetRandomFromShuffled(std::vector<E>& list) {
        Shuffle(list);
        return GetRandomFromList(list);
    }
};

}  // namespace Quorlin::Casual::SDK
