#include "engine/tween/detail/Tweener.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Negative, NaN and infinite times are caller faults; they read as zero so no tween stalls forever or
// runs backwards.
float SanitizeTime(float sec) { return std::isfinite(sec) && sec > 0.0f ? sec : 0.0f; }

}  // namespace

Tweener::Tweener(float durationSec) : _duration(SanitizeTime(durationSec)) {}

void Tweener::SetDelay(float delaySec) {
    if (_delayDone) return;
    _delay = SanitizeTime(delaySec);
    _delayLeft = _delay;
}

void Tweener::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    _loopType = type;
}

void Tweener::SetEase(Ease ease) {
    _ease = ease;
    _customEase.reset();
}

void Tweener::SetEase(EaseFunction curve) {
    if (!curve) {
        _customEase.reset();
        return;
    }
    _customEase = std::make_shared<const EaseFunction>(std::move(curve));
}

void Tweener::SetLoopDuration(float durationSec) { _duration = SanitizeTime(durationSec); }

Tweener::CallbackPtr Tweener::Wrap(TweenCallback cb) {
    return cb ? std::make_shared<const TweenCallback>(std::move(cb)) : nullptr;
}

float Tweener::Eased(float t) const {
    if (_customEase) {
        // Held by a local copy: the curve may replace itself through the handle while it runs.
        auto curve = _customEase;
        return (*curve)(std::clamp(t, 0.0f, 1.0f));
    }
    return EvaluateEase(_ease, t);
}

float Tweener::Span() const { return _delay + _duration * static_cast<float>(_loops < 0 ? 1 : _loops); }

float Tweener::ElapsedPercentage(bool includeLoops) const {
    if (_completed) return 1.0f;
    if (!_delayDone) return 0.0f;
    const float pos = _loopOpen ? _loopPos : (_completedLoops > 0 ? _duration : 0.0f);
    if (!includeLoops || _loops < 0) return _duration > 0.0f ? std::clamp(pos / _duration, 0.0f, 1.0f) : 1.0f;
    const float total = _duration * static_cast<float>(_loops);
    if (total <= 0.0f) return _completedLoops >= _loops ? 1.0f : 0.0f;
    const int done = _loopOpen ? _completedLoops : std::max(_completedLoops - 1, 0);
    return std::clamp((static_cast<float>(done) * _duration + pos) / total, 0.0f, 1.0f);
}

bool Tweener::Still(std::uint32_t epoch) {
    if (_killed || _completed || _epoch != epoch) return false;
    if (!_target.Alive()) {
        End(true);
        return false;
    }
    return true;
}

void Tweener::Fire(const CallbackPtr& cb) {
    if (!cb || !_target.Alive()) return;
    // Held by a local copy: the callback may replace itself through the handle while it runs.
    CallbackPtr keep = cb;  // NOLINT(performance-unnecessary-copy-initialization)
    (*keep)();
}

float Tweener::Advance(float dtSec) {
    float dt = SanitizeTime(dtSec);
    const std::uint32_t epoch = _epoch;
    if (!Still(epoch)) return dt;
    if (_paused && !_finishing) return 0.0f;

    if (!_delayDone) {
        if (!_finishing) {
            const float used = std::min(dt, _delayLeft);
            _delayLeft -= used;
            dt -= used;
            if (_delayLeft > TIME_EPSILON) return 0.0f;
        }
        _delayDone = true;
        _delayLeft = 0.0f;
        _loopPos = 0.0f;
        _completedLoops = 0;
        _loopOpen = false;
        if (!_startedOnce) {
            _startedOnce = true;
            CaptureStart();
            if (!Still(epoch)) return 0.0f;
            Fire(_onStart);
            if (!Still(epoch)) return 0.0f;
        }
    }

    for (;;) {
        if (!_loopOpen) {
            _loopOpen = true;
            _loopPos = 0.0f;
            BeginLoop(_completedLoops, IsBackward(_completedLoops));
        }
        const float room = _duration - _loopPos;
        if (!_finishing && dt < room - TIME_EPSILON) {
            _loopPos += dt;
            RenderLoop();
            if (!Still(epoch)) return 0.0f;
            Fire(_onUpdate);
            return 0.0f;
        }
        dt = std::max(0.0f, dt - room);
        _loopPos = _duration;
        RenderLoop();
        if (!Still(epoch)) return 0.0f;
        Fire(_onUpdate);
        if (!Still(epoch)) return 0.0f;
        ++_completedLoops;
        _loopOpen = false;
        Fire(_onStepComplete);
        if (!Still(epoch)) return 0.0f;
        const bool lastLoop = _loops < 0 ? _finishing : _completedLoops >= _loops;
        if (lastLoop) {
            Finish();
            return dt;
        }
        if (_finishing) continue;
        // At an exact loop boundary the loop's end value stays on show; the next loop opens when time
        // moves on. An endless loop of zero length renders once per step instead of spinning forever.
        if (dt <= TIME_EPSILON || _duration <= 0.0f) return 0.0f;
    }
}

void Tweener::RenderLoop() {
    const float f = _duration > 0.0f ? std::clamp(_loopPos / _duration, 0.0f, 1.0f) : 1.0f;
    Render(IsBackward(_completedLoops) ? 1.0f - f : f, _completedLoops);
}

void Tweener::Finish() {
    _completed = true;
    _finishing = false;
    const std::uint32_t epoch = _epoch;
    Fire(_onComplete);
    if (_epoch != epoch) return;  // OnComplete restarted the tween: it plays on
    // A sequence replays its tweens on its own loops, so a nested tween stays alive until the sequence ends.
    if (!_nested) End(false);
}

void Tweener::Complete() {
    // Already finishing: a callback of the completion asked again (Kill(true) in OnUpdate, say).
    if (_killed || _completed || _finishing) return;
    _finishing = true;
    Advance(0.0f);
    _finishing = false;
}

void Tweener::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        if (_finishing) return;  // the completion in progress ends the tween itself
        Complete();
    }
    End(false);
}

void Tweener::End(bool silent) {
    if (_killed) return;
    _killed = true;
    _finishing = false;
    OnEnded(silent);
    if (!silent) Fire(_onKill);
}

void Tweener::Restart() {
    if (_killed) return;
    ++_epoch;
    _delayLeft = _delay;
    _delayDone = false;
    _loopPos = 0.0f;
    _completedLoops = 0;
    _loopOpen = false;
    _completed = false;
    _finishing = false;
    OnRestart();
}

}  // namespace engine::detail
