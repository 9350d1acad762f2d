#pragma once
// A weak handle to a tween: every call is safe after the tween has ended (it then does nothing and the
// queries answer "not active"). Setters return the handle so a tween is configured in one chain:
//
//   Tween::Move(get, set, to, 0.5f, owner).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
//
// Callbacks, in the order they can run within one step: OnStart (once, when the delay is over),
// OnWaypointChange (path tweens), OnUpdate (after every write), OnStepComplete (each loop's end),
// OnComplete (natural end or Complete()), OnKill (whenever the tween ends, after OnComplete; also on
// Kill()). None of them runs once the target is dead. Configure a tween before its first update;
// settings that concern time already played (the delay, for one) no longer apply after it.
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

namespace detail {
class Tweener;
}

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::Tweener> tween) : _tween(std::move(tween)) {}

    // True until the tween completes, is killed, or its target dies.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Progress 0..1 past the delay; with includeLoops over all loops (endless: the current loop). 0 once
    // the tween is gone.
    float ElapsedPercentage(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (-1 for endless loops), without the delay.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Ends the tween; complete = true first jumps to the end with OnComplete. OnKill runs either way.
    void Kill(bool complete = false);
    // Jumps to the end: final value, OnComplete, then OnKill.
    void Complete();
    void Pause();
    void Play();
    // Plays again from the start of the delay, keeping the start values read on the first play.
    void Restart();
    // Forgets the tween (does not kill it).
    void Reset() { _tween.reset(); }

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(EaseFunction curve);
    TweenHandle& SetDelay(float delaySec);
    // loops: the number of plays (1 = once), -1 for endless.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: run on unscaled (real) time, unaffected by the time scale and pauses of game time.
    TweenHandle& SetUpdate(bool unscaledTime);
    TweenHandle& SetId(std::string id);
    // Ties the tween to an owner: when it dies the tween ends silently.
    TweenHandle& SetTarget(TweenTarget target);
    TweenHandle& OnStart(TweenCallback cb);
    TweenHandle& OnUpdate(TweenCallback cb);
    TweenHandle& OnStepComplete(TweenCallback cb);
    TweenHandle& OnComplete(TweenCallback cb);
    TweenHandle& OnKill(TweenCallback cb);
    // Path tweens only (ignored by others): called with each waypoint index as it is reached.
    TweenHandle& OnWaypointChange(WaypointCallback cb);

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return !a._tween.owner_before(b._tween) && !b._tween.owner_before(a._tween);
    }

private:
    friend class SequenceHandle;  // places the tweens of other handles
    friend class TweenManager;
    std::shared_ptr<detail::Tweener> Lock() const { return _tween.lock(); }

    std::weak_ptr<detail::Tweener> _tween;
};

}  // namespace engine
