// Listeners owned by an object or held by a scoped connection: they end with their owner, outlive
// neither side, and may be ended from inside the raise that calls them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {
struct Owner : Component {};
}  // namespace

TEST(OwnedConnectionTest, AnOwnersListenerEndsWithTheOwnerEvenWithinOneRaise) {
    Engine engine;
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    Owner* owner = second->AddComponent<Owner>();
    Event<int> ev;
    int firstCalls = 0, secondCalls = 0;
    // The first listener kills the second's owner in the middle of a raise (the engine marks it dead
    // before any destroy hook would have had the chance to remove the listener).
    ev.AddListener(*first, [&](int) {
        if (++firstCalls > 1) return;
        GameObject::Destroy(second);
        engine.Frame(0.02f);
    });
    Connection secondConnection = ev.AddListener(*owner, [&](int) { ++secondCalls; });
    EXPECT_TRUE(secondConnection.Connected());
    ev.Invoke(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_FALSE(secondConnection.Connected());
    EXPECT_EQ(ev.RuntimeListenerCount(), 1);
    secondConnection.Disconnect();  // after the owner: a no-op
    ev.Invoke(2);
    EXPECT_EQ(firstCalls, 2);
}

TEST(OwnedConnectionTest, TheEventMayDieBeforeItsConnections) {
    Engine engine;
    Owner* owner = GameObject::Create("o")->AddComponent<Owner>();
    auto ev = std::make_unique<Event<>>();
    Connection owned = ev->AddListener(*owner, [] {});
    ScopedConnection scoped = ev->Connect([] {});
    ev.reset();
    EXPECT_FALSE(owned.Connected());
    EXPECT_FALSE(scoped.Connected());
    owned.Disconnect();
    // `scoped` disconnects again when it leaves scope; the sanitizers watch both.
}

TEST(OwnedConnectionTest, DisconnectingDuringARaiseStopsTheListenerAtOnce) {
    Event<> ev;
    std::vector<std::string> trace;
    ScopedConnection later;
    Connection self;
    self = ev.Connect([&] {
        trace.push_back("self");
        self.Disconnect();
        later.Disconnect();
    });
    later = ev.Connect([&] { trace.push_back("later"); });
    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(trace, std::vector<std::string>{"self"});
    EXPECT_EQ(ev.RuntimeListenerCount(), 0);

    // A listener may even destroy the event that is calling it: the rest of that raise calls nothing.
    auto owned = std::make_unique<Event<>>();
    int after = 0;
    owned->AddListener([&] { owned.reset(); });
    ScopedConnection tail = owned->Connect([&] { ++after; });
    owned->Invoke();
    EXPECT_FALSE(owned);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(tail.Connected());
}

TEST(OwnedConnectionTest, AScopedConnectionEndsWhereItsLastHolderLetsGo) {
    Event<> ev;
    int a = 0, b = 0;
    ScopedConnection moved;
    {
        ScopedConnection original = ev.Connect([&] { ++a; });
        moved = std::move(original);
    }  // the moved-from original ends nothing
    ev.Invoke();
    EXPECT_EQ(a, 1);

    ScopedConnection other = ev.Connect([&] { ++b; });
    moved = std::move(other);  // assigning ends the listener it held
    ev.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    moved = ScopedConnection();
    ev.Invoke();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ev.RuntimeListenerCount(), 0);
}
