#pragma once
// What a tween acts on behalf of: the owner whose death ends the tween silently.
//
// A tween writes through a setter that usually captures a component or transform. Once that owner is
// destroyed the setter must never run again, and neither may the tween's callbacks (they belong to the
// same owner). A TweenTarget watches the owner's LifeToken; the tween checks it before every write and
// every callback and ends without a word when it reads dead. The token's shared state also serves as the
// target's identity, so TweenManager::KillTarget can find every tween of one owner.
#include "engine/core/Ref.h"

namespace engine {

class TweenTarget {
public:
    // No owner: the tween runs until it ends or is killed.
    TweenTarget() = default;
    TweenTarget(const LifeToken& token) : _watch(token), _key(token.Share().get()), _tracked(true) {}
    TweenTarget(const Lifetime& owner) : TweenTarget(owner.Life()) {}
    // A dead or empty Ref gives a target that is dead from the start: its tween never writes.
    template <class T>
    TweenTarget(const Ref<T>& ref) : _tracked(true) {
        if (ref) *this = TweenTarget(ref->Life());
    }

    // False once a tracked owner has been destroyed; always true without an owner.
    bool Alive() const { return !_tracked || _watch.Alive(); }
    bool Tracked() const { return _tracked; }
    // Identity of the owner for kill-by-target; null without an owner.
    const void* Key() const { return _key; }

private:
    LifeWatch _watch;
    const void* _key = nullptr;
    bool _tracked = false;
};

}  // namespace engine
