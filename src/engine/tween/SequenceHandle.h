#pragma once
// A handle to a sequence: tweens placed on one timeline and played as one tween.
//
//   Tween::Sequence().Append(fadeIn).AppendInterval(2.0f).Append(fadeOut).OnComplete(done);
//
// Build a sequence before its first update: once it has started (or once it sits inside another
// sequence) it accepts nothing more, and a tween that has started, ended or sits in another sequence
// cannot join. Each placement reports whether it was taken through Accepted(); a refused one leaves the
// sequence and the tween as they were. A tween inside a sequence is driven by it: control the sequence,
// not its children. Sequences loop only by restarting and play in linear time (see SequenceTweener.h).
#include "engine/tween/TweenHandle.h"

namespace engine {

namespace detail {
class SequenceTweener;
}

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<detail::Tweener> sequence) : TweenHandle(std::move(sequence)) {}

    // At the current end of the sequence.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the start of the tween placed last (plays alongside it).
    SequenceHandle& Join(const TweenHandle& tween);
    // At atSec from the start, whatever else plays there.
    SequenceHandle& Insert(float atSec, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float sec);
    // Pushes everything placed so far later by sec.
    SequenceHandle& PrependInterval(float sec);
    SequenceHandle& AppendCallback(TweenCallback cb);
    SequenceHandle& InsertCallback(float atSec, TweenCallback cb);
    // False if any placement on this handle was refused.
    bool Accepted() const { return _accepted; }

private:
    std::shared_ptr<detail::SequenceTweener> Self() const;

    bool _accepted = true;
};

}  // namespace engine
