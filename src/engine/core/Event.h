#pragma once
// Multicast callbacks. Template-bound (persistent) listeners name a target object, a registered
// component type, a method and fixed arguments; run-time listeners are functions. RemoveAllListeners()
// removes only the run-time ones. Adding or removing listeners while the event is being raised is safe:
// listeners added during a raise are first called by the next raise, removed ones are not called again.
//
// Owned subscriptions. A listener added with an owner (any object or component: a Lifetime) is called
// only while the owner lives and is dropped once it reads dead, so a component needs neither a liveness
// check in its lambda nor a removal in OnDestroy. The returned Connection ends the listener early
// (re-subscribing after a revive, switching sources); a ScopedConnection does the same when it is
// destroyed, for listeners whose owner is the holder of the connection rather than an engine object.
//
// Why it works this way: the listeners live in a table the event shares with its connections, which
// hold it weakly. The event may die first (a listened-to component destroyed before its listener):
// the connection then finds no table and disconnecting is a no-op, so no one has to watch the source's
// life. The owner may die first: the table holds the owner's life watch, and a dead owner's listener is
// skipped by the next raise and compacted away (also on the next add, so long-lived events do not grow).
// A raise keeps the table alive, so a listener that destroys the event (or its own connection) while
// being called does not pull the table out from under the loop; the event's destruction removes every
// listener, so the rest of that raise calls nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string method;     // registered method name
    std::vector<Value> args;
};

// Runs one persistent call (defined with the type registry). Returns false and logs when the target is
// gone or the method is unknown.
bool InvokePersistentCall(const PersistentCall& call);

using ListenerId = int;

namespace detail {
// What a connection needs of an event's listener table, whatever the event's arguments.
class ListenerTable {
public:
    virtual ~ListenerTable() = default;
    virtual void Remove(ListenerId id) = 0;
    virtual bool Has(ListenerId id) const = 0;
};
}  // namespace detail

// A handle on one run-time listener. Copyable; dropping it leaves the listener in place.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ListenerTable> table, ListenerId id) : _table(std::move(table)), _id(id) {}

    // Removes the listener; nothing happens if it is gone already or the event no longer exists.
    void Disconnect() {
        if (auto table = _table.lock()) table->Remove(_id);
        _table.reset();
    }
    // The event exists and the listener is still called (its owner, if any, lives).
    bool Connected() const {
        auto table = _table.lock();
        return table && table->Has(_id);
    }

private:
    std::weak_ptr<detail::ListenerTable> _table;
    ListenerId _id = 0;
};

// A connection that ends its listener when it is destroyed or assigned a new one. Move-only.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : _connection(std::move(connection)) {}
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : _connection(std::exchange(other._connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            _connection.Disconnect();
            _connection = std::exchange(other._connection, {});
        }
        return *this;
    }
    ~ScopedConnection() { _connection.Disconnect(); }

    void Disconnect() { _connection.Disconnect(); }
    bool Connected() const { return _connection.Connected(); }

private:
    Connection _connection;
};

template <class... Args>
class Event {
public:
    Event() = default;
    // A copy (and a move, which copies) has the same listeners but its own table: connections keep
    // pointing at the original. No event is held in a container, so nothing relies on moving them.
    Event(const Event& other) : _persistent(other._persistent), _table(std::make_shared<Table>(*other._table)) {
        _table->raising = 0;
    }
    Event& operator=(const Event& other) {
        if (this != &other) {
            Event copy(other);
            std::swap(_persistent, copy._persistent);
            std::swap(_table, copy._table);
        }
        return *this;
    }
    // The last holder of the table removes its listeners, so a raise in progress stops calling them.
    ~Event() {
        if (_table) _table->RemoveAll();
    }

    ListenerId AddListener(std::function<void(Args...)> fn) { return _table->Add(std::move(fn), nullptr); }
    // Called while `owner` lives; ends with it, or earlier through the returned connection.
    Connection AddListener(const Lifetime& owner, std::function<void(Args...)> fn) {
        const LifeWatch watch(owner.Life());
        return Connection(_table, _table->Add(std::move(fn), &watch));
    }
    // For a ScopedConnection held by the listener's owner.
    Connection Connect(std::function<void(Args...)> fn) {
        return Connection(_table, _table->Add(std::move(fn), nullptr));
    }

    void RemoveListener(ListenerId id) { _table->Remove(id); }
    void RemoveAllListeners() { _table->RemoveAll(); }
    void AddPersistentListener(PersistentCall call) { _persistent.push_back(std::move(call)); }
    const std::vector<PersistentCall>& PersistentListeners() const { return _persistent; }
    // Run-time listeners still called (removed ones and those of dead owners do not count).
    int RuntimeListenerCount() const {
        int n = 0;
        for (const auto& l : _table->listeners) n += l.Live() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        for (const auto& call : _persistent) InvokePersistentCall(call);
        std::shared_ptr<Table> table = _table;  // a listener may destroy this event
        // A listener that throws must not leave the table marked as being raised.
        struct Raising {
            Table& t;
            explicit Raising(Table& table) : t(table) { ++t.raising; }
            ~Raising() {
                --t.raising;
                t.Compact();
            }
        } raising(*table);
        size_t count = table->listeners.size();
        for (size_t i = 0; i < count && i < table->listeners.size(); ++i) {
            if (!table->listeners[i].Live()) continue;
            auto fn = table->listeners[i].fn;  // the listener may remove itself while running
            fn(args...);
        }
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
        bool owned;
        LifeWatch owner;
        bool removed;
        bool Live() const { return !removed && (!owned || owner.Alive()); }
    };
    struct Table final : detail::ListenerTable {
        std::vector<Listener> listeners;
        ListenerId nextId = 0;
        int raising = 0;

        ListenerId Add(std::function<void(Args...)> fn, const LifeWatch* owner) {
            Compact();
            ListenerId id = ++nextId;
            listeners.push_back({id, std::move(fn), owner != nullptr, owner ? *owner : LifeWatch(), false});
            return id;
        }
        void Remove(ListenerId id) override {
            for (auto& l : listeners)
                if (l.id == id) l.removed = true;
            Compact();
        }
        bool Has(ListenerId id) const override {
            for (const auto& l : listeners)
                if (l.id == id) return l.Live();
            return false;
        }
        void RemoveAll() {
            for (auto& l : listeners) l.removed = true;
            Compact();
        }
        void Compact() {
            if (raising > 0) return;
            std::erase_if(listeners, [](const Listener& l) { return !l.Live(); });
        }
    };

    std::vector<PersistentCall> _persistent;
    std::shared_ptr<Table> _table = std::make_shared<Table>();
};

}  // namespace engine
