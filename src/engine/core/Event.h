#pragma once
// Multicast callbacks. Template-bound (persistent) listeners name a target object, a registered
// component type, a method and fixed arguments; run-time listeners are functions. RemoveAllListeners()
// removes only the run-time ones. Adding or removing listeners while the event is being raised is safe:
// listeners added during a raise are first called by the next raise, removed ones are not called again.
#include <functional>
#include <string>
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

template <class... Args>
class Event {
public:
    ListenerId AddListener(std::function<void(Args...)> fn) {
        ListenerId id = ++_nextId;
        _listeners.push_back({id, std::move(fn), false});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : _listeners)
            if (l.id == id) l.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners) l.removed = true;
        Compact();
    }
    void AddPersistentListener(PersistentCall call) { _persistent.push_back(std::move(call)); }
    const std::vector<PersistentCall>& PersistentListeners() const { return _persistent; }
    int RuntimeListenerCount() const {
        int n = 0;
        for (const auto& l : _listeners) n += l.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        for (const auto& call : _persistent) InvokePersistentCall(call);
        // A listener that throws must not leave the event marked as being raised.
        struct Raising {
            Event& e;
            explicit Raising(Event& ev) : e(ev) { ++e._raising; }
            ~Raising() {
                --e._raising;
                e.Compact();
            }
        } raising(*this);
        size_t count = _listeners.size();
        for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
            if (_listeners[i].removed) continue;
            auto fn = _listeners[i].fn;  // the listener may remove itself while running
            fn(args...);
        }
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
        bool removed;
    };
    void Compact() {
        if (_raising > 0) return;
        std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
    }

    std::vector<PersistentCall> _persistent;
    std::vector<Listener> _listeners;
    ListenerId _nextId = 0;
    int _raising = 0;
};

}  // namespace engine
