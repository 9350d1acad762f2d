/*
 * Keeps the one owning pointer to the preferences store and hands out references to it. Replacing
 * the store destroys the old one, so a reference from Store() must not be held across Install or
 * UseInMemory.
 */
#include "frame/GamePrefs.h"

#include "engine/core/Log.h"

namespace Quorlin::AppSDK::Core {

namespace {
std::unique_ptr<engine::PrefsStore>& Slot() {
    static std::unique_ptr<engine::PrefsStore> store;
    return store;
}
bool memoryFallback = false;
}  // namespace

void GamePrefs::Install(std::unique_ptr<engine::PrefsStore> store) {
    // Must precede the move, which empties the pointer.
    memoryFallback = store && store->Path() == ":memory:";
    Slot() = std::move(store);
}

bool GamePrefs::MemoryFallback() { return memoryFallback; }

void GamePrefs::UseInMemory() {
    memoryFallback = false;
    Slot() = engine::PrefsStore::OpenInMemory();
}

engine::PrefsStore& GamePrefs::Store() {
    auto& slot = Slot();
    if (!slot) {
        engine::Log::Warning("Preferences store not installed: using a memory store, progress will not persist");
        slot = engine::PrefsStore::OpenInMemory();
    }
    return *slot;
}

}  // namespace Quorlin::AppSDK::Core
