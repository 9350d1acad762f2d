#pragma once
// The run loop and file persistence as the platform has them. A desktop process owns its loop and its
// files are on disk once written; a browser page owns the loop (frames come from requestAnimationFrame)
// and its files live in memory until copied to IndexedDB. The game sees the same two calls on both.
#include <functional>

namespace engine {

struct MainLoopOptions {
    // true: one frame per display refresh (a window). false: frames back to back (headless runs).
    bool PacedByDisplay = true;
};

// Calls `frame` until it returns false, then `finish`, whose result is the exit status. On the desktop
// this returns that status. In the browser it returns at once after handing the loop to the page (the
// caller's state must outlive the call), and the status goes to the page's `Module.dmExit`.
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish, const MainLoopOptions& options = {});

// Makes the files written so far survive the process: nothing to do on the desktop; in the browser it
// asks the page to copy its persistent folder to IndexedDB (copies are coalesced: one runs at a time, and
// a request during one schedules one more).
void PersistFiles();

// The folder whose files survive a restart in the browser (an IndexedDB-backed mount the page makes
// before the game starts); empty on the desktop, where every folder does.
const char* PersistentFolder();

}  // namespace engine
