#pragma once
// Weak handles to things that may be destroyed while others still point at them.
//
// Every object and component owns a LifeToken; a Ref<T> holds the token and the raw address and tests
// false from the moment the target has been destroyed. Systems that run callbacks on behalf of an owner
// (routines, tweens, listeners) keep the owner's token and end quietly once it reads dead.
#include <memory>
#include <type_traits>

namespace engine {

struct LifeState {
    bool alive = true;
};

// Shared liveness flag. Copying shares the same flag.
class LifeToken {
public:
    LifeToken() : _state(std::make_shared<LifeState>()) {}
    bool Alive() const { return _state->alive; }
    void Kill() { _state->alive = false; }
    std::weak_ptr<LifeState> Watch() const { return _state; }
    std::shared_ptr<LifeState> Share() const { return _state; }

private:
    std::shared_ptr<LifeState> _state;
};

// A non-owning watch on a LifeToken: alive while the token's owner lives.
class LifeWatch {
public:
    LifeWatch() = default;
    explicit LifeWatch(const LifeToken& token) : _state(token.Share()) {}
    bool Alive() const { return _state && _state->alive; }
    // Asks for the line Alive() reads (a walk over many references asks a few ahead).
    void Prefetch() const {
        if (_state) __builtin_prefetch(_state.get());
    }

private:
    std::shared_ptr<LifeState> _state;
};

// Anything with a life token can be referred to by Ref<T>.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { _life.Kill(); }
    const LifeToken& Life() const { return _life; }
    bool IsAlive() const { return _life.Alive(); }

protected:
    void MarkDestroyed() { _life.Kill(); }

private:
    LifeToken _life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _watch(target ? LifeWatch(target->Life()) : LifeWatch()) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Raw()), _watch(other.Watch()) {}

    // True while the target lives.
    explicit operator bool() const { return _target && _watch.Alive(); }
    T* Get() const { return *this ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // The address even if dead; for identity comparisons only.
    T* Raw() const { return _target; }
    const LifeWatch& Watch() const { return _watch; }
    void Reset() { *this = Ref(); }

    template <class U>
    Ref<U> Cast() const {
        U* cast = dynamic_cast<U*>(Get());
        return cast ? Ref<U>(cast) : Ref<U>();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _target = nullptr;
    LifeWatch _watch;
};

}  // namespace engine
