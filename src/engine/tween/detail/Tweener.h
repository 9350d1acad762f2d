#pragma once
// The common core of every tween: delay, loops, ease, callbacks, kill and completion.
//
// Internal to the tween module; game code holds TweenHandle. A tween's timeline is: the delay (once),
// then `loops` loops of `duration` seconds each. Advance(dt) moves along that timeline and returns the
// seconds it did not need (after the last loop), so loops and sequences lose no time between steps.
//
// Callback safety rules, kept by checking Still() after everything that can run foreign code:
//  - a tween whose target reads dead ends silently: no write and no callback after that moment;
//  - Kill() from any callback (its own included) stops the tween at once; OnKill runs exactly once;
//  - Complete() or Kill(true) from inside its own callback finishes from where it stands and never
//    repeats a callback that already ran (OnComplete runs at most once per play);
//  - Restart() from inside a callback abandons the step in progress (the epoch counter tells).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

class Tweener {
public:
    // Times closer than this count as equal, so float sums of frame times end loops on the right frame.
    static constexpr float TIME_EPSILON = 1e-5f;

    explicit Tweener(float durationSec);
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Configuration (takes effect for what has not played yet).
    void SetDelay(float delaySec);
    virtual void SetLoops(int loops, LoopType type);
    void SetEase(Ease ease);
    void SetEase(EaseFunction curve);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetId(std::string id) { _id = std::move(id); }
    void SetTarget(TweenTarget target) { _target = std::move(target); }
    void SetOnStart(TweenCallback cb) { _onStart = Wrap(std::move(cb)); }
    void SetOnUpdate(TweenCallback cb) { _onUpdate = Wrap(std::move(cb)); }
    void SetOnStepComplete(TweenCallback cb) { _onStepComplete = Wrap(std::move(cb)); }
    void SetOnComplete(TweenCallback cb) { _onComplete = Wrap(std::move(cb)); }
    void SetOnKill(TweenCallback cb) { _onKill = Wrap(std::move(cb)); }
    virtual void SetOnWaypoint(WaypointCallback) {}  // only path tweens have waypoints

    // Moves the timeline by dtSec; returns the part of dtSec left over after the last loop.
    float Advance(float dtSec);
    // Plays to the end at once, with every callback the skipped time would have raised.
    void Complete();
    // Ends the tween; complete = true first plays it to the end. OnKill runs once.
    void Kill(bool complete);
    // Ends the tween without any callback (its owner is gone or the manager is shutting down).
    void KillSilently() { End(true); }
    // Back to the start of the delay; start values captured on the first play are kept.
    void Restart();
    void SetPaused(bool paused) { _paused = paused; }

    // A sequence owns this tween now; the manager drops it from its own list.
    void MarkNested() { _nested = true; }
    bool IsNested() const { return _nested; }
    bool IsKilled() const { return _killed; }
    bool IsCompleted() const { return _completed; }
    bool IsActive() const { return !_killed && _target.Alive(); }
    bool IsPaused() const { return _paused; }
    bool HasStarted() const { return _startedOnce; }
    bool Unscaled() const { return _unscaled; }
    const std::string& Id() const { return _id; }
    const TweenTarget& Target() const { return _target; }
    int Loops() const { return _loops; }
    int CompletedLoops() const { return _completedLoops; }
    float Delay() const { return _delay; }
    virtual float LoopDuration() const { return _duration; }
    // The time a sequence reserves for this tween: delay plus every loop (endless loops count once).
    float Span() const;
    float ElapsedPercentage(bool includeLoops) const;

protected:
    using CallbackPtr = std::shared_ptr<const TweenCallback>;

    // First start after the delay: read start values from the target.
    virtual void CaptureStart() {}
    // A loop begins (loopIndex from 0); backward is true on the odd loops of a yoyo.
    virtual void BeginLoop(int /*loopIndex*/, bool /*backward*/) {}
    // Show the state at linear loop progress t in [0, 1] (already mirrored on backward loops).
    virtual void Render(float t, int loopIndex) = 0;
    // The tween ended; silent when no callback may run.
    virtual void OnEnded(bool /*silent*/) {}
    virtual void OnRestart() {}

    void SetLoopDuration(float durationSec);
    float Eased(float t) const;
    bool IsBackward(int loopIndex) const { return _loopType == LoopType::Yoyo && (loopIndex % 2) == 1; }
    LoopType GetLoopType() const { return _loopType; }
    std::uint32_t Epoch() const { return _epoch; }
    // True while the tween may go on with the step that began at `epoch`; ends it silently once the
    // target reads dead.
    bool Still(std::uint32_t epoch);
    // Runs a callback unless the target is gone.
    void Fire(const CallbackPtr& cb);
    void End(bool silent);

private:
    static CallbackPtr Wrap(TweenCallback cb);
    void RenderLoop();
    void Finish();

    float _duration;
    float _delay = 0.0f;
    int _loops = 1;  // -1: endless
    LoopType _loopType = LoopType::Restart;
    Ease _ease = DEFAULT_EASE;
    std::shared_ptr<const EaseFunction> _customEase;  // overrides _ease when set
    bool _unscaled = false;
    std::string _id;
    TweenTarget _target;
    CallbackPtr _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;

    float _delayLeft = 0.0f;
    float _loopPos = 0.0f;  // seconds into the current loop
    int _completedLoops = 0;
    bool _delayDone = false;
    bool _loopOpen = false;     // BeginLoop ran for the current loop
    bool _startedOnce = false;  // OnStart ran and start values were read
    bool _completed = false;
    bool _killed = false;
    bool _paused = false;
    bool _finishing = false;  // Complete() in progress: every loop runs to its end at once
    bool _nested = false;
    std::uint32_t _epoch = 0;  // bumped by Restart so a step in progress knows it is stale
};

}  // namespace engine::detail
