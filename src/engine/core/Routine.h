#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine once per frame, after the
// frame hooks. `co_await Wait{s}` waits game time (stretched by the time scale), `WaitRealtime{s}` waits
// unscaled time, `NextFrame()` waits one frame, `WaitUntil(pred)` until a predicate holds. A routine
// runs synchronously up to its first wait when started.
#include <exception>
#include <functional>
#include <utility>
#include "engine/core/Coroutine.h"

namespace engine {

enum class RoutineWait { None, GameTime, RealTime, NextFrame, Until };

struct Routine {
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double resumeAt = 0.0;  // seconds on the clock the wait uses
        long long frame = 0;    // frame number at suspension (NextFrame)
        std::function<bool()> until;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    Handle Release() { return std::exchange(handle, {}); }

    Handle handle;
};

// Awaitables. Their suspension records what the scheduler must wait for.
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
