/*
 * Suspending a routine only writes to its promise: the kind of wait, and a due time, frame number
 * or predicate to test later. Due times are absolute, so Wait{2} begun at 10.5 is due at 12.5.
 * Nothing here resumes a routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // An exception is logged and ends the routine, instead of reaching whoever resumed it.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::ExceptionText("unknown exception in a routine");
    }
}

void Wait::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait::GameTime;
    p.resumeAt = Engine::Current().Time().time + seconds;
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait::RealTime;
    p.resumeAt = Engine::Current().Time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait::NextFrame;
    p.frame = Engine::Current().Time().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait::Until;
    p.until = predicate;
}

}  // namespace engine
