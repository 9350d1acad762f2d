#include "engine/device/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
struct LoopState {
    std::function<bool()> Frame;
    std::function<int()> Finish;
};

void Tick(void* arg) {
    auto* state = static_cast<LoopState*>(arg);
    if (state->Frame()) return;
    emscripten_cancel_main_loop();
    const int status = state->Finish();
    PersistFiles();
    EM_ASM(
        {
            if (Module["dmExit"]) Module["dmExit"]($0);
        },
        status);
    delete state;
}
}  // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish, const MainLoopOptions& options) {
    auto* state = new LoopState{std::move(frame), std::move(finish)};
    // Not simulating an infinite loop: main() returns, the runtime stays up (the page never exits it),
    // and the browser calls Tick on its own schedule.
    emscripten_set_main_loop_arg(Tick, state, 0, false);
    if (!options.PacedByDisplay) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

void PersistFiles() {
    EM_ASM({
        if (Module["dmPersist"]) Module["dmPersist"]();
    });
}

const char* PersistentFolder() { return "/persist"; }
#else
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish, const MainLoopOptions&) {
    while (frame()) {
    }
    return finish();
}

void PersistFiles() {}

const char* PersistentFolder() { return ""; }
#endif

}  // namespace engine
