/*
 * Places child tweens on a timeline and drives them from the sequence's own clock. Each accepted
 * call is kept in _ops, and Layout replays that list to build _entries and the loop duration, both
 * on every addition and once more at the start. Render then hands each child the time it has not
 * yet received. Later loops and restarts rewind the children, which stay alive until the sequence
 * itself ends.
 */
#include "engine/tween/detail/SequenceTweener.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

bool SequenceTweener::CanAccept(const std::shared_ptr<Tweener>& child) const {
    if (HasStarted() || IsKilled() || IsNested()) return false;
    // Append, Join and Insert turn a null child away themselves, so null here means an interval.
    if (!child) return true;  // intervals
    return child.get() != this && !child->IsNested() && !child->HasStarted() && !child->IsKilled();
}

bool SequenceTweener::Add(Op op) {
    if (!CanAccept(op.child)) return false;
    if (op.child) op.child->MarkNested();
    _ops.push_back(std::move(op));
    Layout();
    return true;
}

bool SequenceTweener::Append(const std::shared_ptr<Tweener>& child) {
    return child && Add({Placement::Append, 0.0f, child});
}

bool SequenceTweener::Join(const std::shared_ptr<Tweener>& child) {
    return child && Add({Placement::Join, 0.0f, child});
}

bool SequenceTweener::Insert(float atSec, const std::shared_ptr<Tweener>& child) {
    const float at = std::isfinite(atSec) ? std::max(atSec, 0.0f) : 0.0f;
    return child && Add({Placement::Insert, at, child});
}

bool SequenceTweener::AppendInterval(float sec) {
    return Add({Placement::Interval, std::isfinite(sec) ? std::max(sec, 0.0f) : 0.0f, nullptr});
}

bool SequenceTweener::PrependInterval(float sec) {
    return Add({Placement::Prepend, std::isfinite(sec) ? std::max(sec, 0.0f) : 0.0f, nullptr});
}

void SequenceTweener::SetLoops(int loops, LoopType) { Tweener::SetLoops(loops, LoopType::Restart); }

// Append of 2 s, Join of 3 s and Append of 1 s start at 0, 0 and 3, and the loop lasts 4 s. An
// interval leaves lastStart alone, so a Join after it still lines up with the previous tween.
void SequenceTweener::Layout() {
    _entries.clear();
    float end = 0.0f;
    float lastStart = 0.0f;
    for (const Op& op : _ops) {
        if (op.placement == Placement::Interval) {
            end += op.atSec;
            continue;
        }
        if (op.placement == Placement::Prepend) {
            // Moves only what was placed before this call; an Insert made later keeps its own
            // time. Shifting by one amount preserves the sort order.
            for (Entry& e : _entries) e.startSec += op.atSec;
            end += op.atSec;
            lastStart += op.atSec;
            continue;
        }
        float start = end;
        if (op.placement == Placement::Join) start = lastStart;
        if (op.placement == Placement::Insert) start = op.atSec;
        const float span = op.child->Span();
        lastStart = start;
        end = std::max(end, start + span);
        const auto at = std::upper_bound(_entries.begin(), _entries.end(), start,
                                         [](float s, const Entry& e) { return s < e.startSec; });
        _entries.insert(at, Entry{op.child, start, span});
    }
    SetLoopDuration(end);
}

// A child that has already started keeps its captured start value, because Restart does not clear
// _startedOnce.
void SequenceTweener::RewindChildren() {
    for (Entry& e : _entries) {
        e.child->Restart();
        e.localSec = 0.0f;
        e.done = false;
    }
}

void SequenceTweener::BeginLoop(int loopIndex, bool) {
    if (loopIndex > 0) RewindChildren();
}

void SequenceTweener::OnRestart() { RewindChildren(); }

void SequenceTweener::Render(float t, int) {
    const std::uint32_t epoch = Epoch();
    const float clock = t * LoopDuration();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.done || clock + TIME_EPSILON < e.startSec) continue;
        const float local = std::clamp(clock - e.startSec, 0.0f, e.spanSec);
        // Only the time since the last step is passed on. If children cover 0 to 2 and 2 to 3, a
        // clock moving from 1 to 2.5 advances the first by 1 and the second by 0.5.
        const float delta = std::max(local - e.localSec, 0.0f);
        e.localSec = local;
        // Copied: a callback may rewind the sequence and so touch the entry list under our feet.
        std::shared_ptr<Tweener> child = e.child;
        child->Advance(delta);
        if (!Still(epoch)) return;
        // Float sums can fall a hair short of a child's end; the clock having passed it is what counts.
        if (local >= e.spanSec && !child->IsCompleted() && !child->IsKilled()) {
            // This also ends an endless child after the one loop counted in its span, since
            // Advance alone would not complete it.
            child->Complete();
            if (!Still(epoch)) return;
        }
        if (child->IsCompleted() || child->IsKilled()) _entries[i].done = true;
    }
}

// Completed children are still alive here because Finish does not end nested tweens; those already
// killed ignore a further Kill.
void SequenceTweener::OnEnded(bool silent) {
    for (Entry& e : _entries) {
        if (silent) {
            e.child->KillSilently();
        } else {
            e.child->Kill(false);
        }
    }
}

}  // namespace engine::detail
