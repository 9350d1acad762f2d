#pragma once
// Asking for memory ahead of use. Walks over many objects that lie apart on the heap (a field of cells,
// a crowd of rigs) ask for the lines of an object a few places ahead, so that its misses overlap the work
// on the current one instead of coming one after another. Only the address is used: a prefetch never
// faults, even for an object that is gone by then.
#include <cstddef>

namespace engine {

inline void PrefetchBytes(const void* object, size_t bytes) {
    const char* p = static_cast<const char*>(object);
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(p + offset);
}

}  // namespace engine
