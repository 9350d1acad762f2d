#pragma once
// The process's preferences store as the game reaches it. The app installs the file-backed store at
// start-up; tests install a fresh in-memory one. Until something is installed an in-memory store is
// used (and a warning logged once), so nothing the game stores can crash it, though it will not persist.
#include <memory>

#include "engine/device/PrefsStore.h"

namespace Quorlin::AppSDK::Core {

class GamePrefs {
public:
    GamePrefs() = delete;

    // The store of the run. The app installs a file's store; a memory store installed here is the app's
    // last resort when no file store could be had, and MemoryFallback() then tells the player so.
    static void Install(std::unique_ptr<engine::PrefsStore> store);
    static bool MemoryFallback();
    // Replaces the store with an empty in-memory one (tests).
    static void UseInMemory();
    static engine::PrefsStore& Store();

    // The stored number of the level the player is on (GameManager::LEVEL_KEY). It lives here because
    // the dev tools and analytics, which sit below the game flow, read it too.
    static constexpr const char* LEVEL_KEY = "clevel";
};

}  // namespace Quorlin::AppSDK::Core
