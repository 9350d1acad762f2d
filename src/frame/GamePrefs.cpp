/*
 * Keeps the process's one preferences store in a function-local static, created empty on first
 * use.
 */
#include "frame/GamePrefs.h"

#include "engine/core/Log.h"

namespace Quorlin::AppSDK::Core {

namespace {
std::unique_ptr<engine::PrefsStore>& Slot() {
    static std::unique_ptr<engine::PrefsStore> store;
    return store;
}
}  // namespace

// The previous store is destroyed here, so references obtained earlier from Store() must not be
// kept across a call.
void GamePrefs::Install(std::unique_ptr<engine::PrefsStore> store) { Slot() = std::move(store); }

void GamePrefs::UseInMemory() { Slot() = engine::PrefsStore::OpenInMemory(); }

engine::PrefsStore& GamePrefs::Store() {
    auto& slot = Slot();
    if (!slot) {
        engine::Log::Warning("Preferences store not installed: using a memory store, progress will not persist");
        slot = engine::PrefsStore::OpenInMemory();
    }
    return *slot;
}

}  // namespace Quorlin::AppSDK::Core
