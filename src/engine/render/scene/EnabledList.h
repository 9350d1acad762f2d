#pragma once
// The enabled components of one type, kept by the components themselves (added on enable, removed on
// disable and destruction). The render system walks these lists every frame instead of searching the
// scene, which would allocate and visit every object.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    static constexpr size_t NOT_LISTED = static_cast<size_t>(-1);

    static const std::vector<T*>& Items() { return Storage(); }

    // `slot` is the member where the component keeps its index, so removal is constant time.
    static void Add(T* item, size_t& slot) {
        if (slot != NOT_LISTED) return;
        slot = Storage().size();
        Storage().push_back(item);
    }
    static void Remove(size_t& slot) {
        auto& items = Storage();
        if (slot == NOT_LISTED || slot >= items.size()) {
            slot = NOT_LISTED;
            return;
        }
        // Swap with the last entry and fix that entry's index.
        T* last = items.back();
        items[slot] = last;
        last->ListSlot() = slot;
        items.pop_back();
        slot = NOT_LISTED;
    }

private:
    static std::vector<T*>& Storage() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
