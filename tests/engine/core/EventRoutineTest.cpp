/*
 * Checks events and routines against a real engine stepped by hand with fixed frame times. Small
 * components record what reached them, as a call count or as a trace of stages, and the tests
 * compare these records after a chosen number of frames. The frame counts follow from the wait
 * lengths, so changing a wait, a delay or the frame time means working them out again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

using namespace engine;

namespace {

struct Target : Component {
    int calls = 0;
    int last = 0;
    void Hit(int v) {
        ++calls;
        last = v;
    }
    void Ping() { ++calls; }
};

struct Runner : Component {
    std::vector<std::string> trace;
    // Leaves a mark after each wait, so the length of trace tells how far the routine has come.
    Routine Sequence() {
        trace.push_back("begin");
        co_await Wait{0.1};
        trace.push_back("after-wait");
        co_await NextFrame{};
        trace.push_back("after-frame");
        co_await WaitRealtime{0.05};
        trace.push_back("end");
    }
};

}  // namespace

TEST(EventTest, PersistentListenersSurviveRemoveAllAndRemovalWhileRaisingIsSafe) {
    Engine engine;
    TypeBuilder<Target>("EventTarget").Method("Hit", &Target::Hit);
    GameObject* o = GameObject::Create("t");
    auto* t = o->AddComponent<Target>();
    Event<int> ev;
    // Bound by type and method name with a stored argument, so Hit always gets 7, whatever value
    // the event is raised with.
    ev.AddPersistentListener({Ref<GameObject>(o), "EventTarget", "Hit", {Value(7)}});
    std::vector<int> seen;
    // Declared ahead of the lambda, which captures it by reference and needs the id that
    // AddListener returns only afterwards.
    ListenerId self = 0;
    self = ev.AddListener([&](int v) {
        seen.push_back(v);
        ev.RemoveListener(self);                                  // removing itself while raised
        ev.AddListener([&](int w) { seen.push_back(100 + w); });  // first runs on the next raise
    });
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    ev.Invoke(2);
    // The first listener is gone and the one it added now runs: 100 + 2 = 102.
    EXPECT_EQ(seen, (std::vector<int>{1, 102}));
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(seen.size(), 2u);
    // One call for each of the three raises, the last of them after RemoveAllListeners.
    EXPECT_EQ(t->calls, 3) << "the template-bound listener stays";
    EXPECT_EQ(t->last, 7);

    // A bound call whose target is gone is skipped, not a crash.
    GameObject::Destroy(o);
    engine.Frame(0.02f);
    LogCapture log;
    ev.Invoke(4);
    EXPECT_TRUE(log.Contains("target is gone"));
}

TEST(RoutineTest, WaitsFollowGameAndRealTime) {
    Engine engine;
    Log::SetConsoleEnabled(false);
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    engine.Frame(0.02f);
    r->StartRoutine(r->Sequence());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    engine.Time().timeScale = 0.5f;  // 0.1 s of game time takes 0.2 s of frames
    // At half speed a frame adds 0.01 s of game time. Nine frames make 0.09 s, short of the 0.1 s
    // wait, and the tenth completes it.
    engine.RunFrames(9, 0.02f);
    EXPECT_EQ(r->trace.size(), 1u);
    engine.Frame(0.02f);
    EXPECT_EQ(r->trace.size(), 2u);
    engine.Frame(0.02f);
    EXPECT_EQ(r->trace.back(), "after-frame");
    engine.Time().timeScale = 0.0f;  // real-time waits ignore the time scale
    // Three frames are 0.06 s of real time, enough for the 0.05 s wait although game time stands
    // still.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(r->trace.back(), "end");
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST(RoutineTest, DisablingOrDestroyingTheOwnerEndsRoutines) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    engine.Frame(0.02f);
    r->StartRoutine(r->Sequence());
    r->SetEnabled(false);
    engine.RunFrames(20, 0.02f);
    // Twenty frames are 0.4 s, far beyond the first wait, yet the trace still holds only "begin".
    EXPECT_EQ(r->trace.size(), 1u);
    EXPECT_EQ(engine.RoutineCount(), 0u);
    r->SetEnabled(true);
    // A fresh routine on the enabled component, so that destroying the owner is tested apart from
    // disabling it.
    r->StartRoutine(r->Sequence());
    GameObject::Destroy(&r->gameObject());
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST(RoutineTest, InvokeCallsARegisteredMethodLater) {
    Engine engine;
    TypeBuilder<Target>("InvokeTarget").Method("Ping", &Target::Ping);
    auto* t = GameObject::Create("t")->AddComponent<Target>();
    engine.Frame(0.02f);
    t->Invoke("Ping", 0.1f);
    EXPECT_TRUE(t->IsInvoking("Ping"));
    // Four frames make 0.08 s, before the 0.1 s delay; two more make 0.12 s, past it.
    engine.RunFrames(4, 0.02f);
    EXPECT_EQ(t->calls, 0);
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(t->calls, 1);
    EXPECT_FALSE(t->IsInvoking("Ping"));
    t->Invoke("Ping", 0.1f);
    t->CancelInvoke("Ping");
    engine.RunFrames(10, 0.02f);
    // Still 1 after another 0.2 s, so the cancelled call never ran.
    EXPECT_EQ(t->calls, 1);
}

TEST(EventTest, AThrowingListenerLeavesTheEventUsable) {
    Event<> ev;
    int calls = 0;
    ListenerId thrower = ev.AddListener([] { throw std::runtime_error("listener failed"); });
    ev.AddListener([&] { ++calls; });
    EXPECT_THROW(ev.Invoke(), std::runtime_error);
    ev.RemoveListener(thrower);  // removal after a throw compacts at once
    EXPECT_EQ(ev.RuntimeListenerCount(), 1);
    ev.Invoke();
    // The exception ended the first raise before the second listener was reached, so only the
    // second raise counts.
    EXPECT_EQ(calls, 1);
}
