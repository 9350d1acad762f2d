#pragma once
// A tween made of other tweens placed on one timeline.
//
// Layout: Append places a tween at the current end; Join at the start of the previous placement;
// Insert at a given time; intervals extend the end. A child occupies its delay plus all its loops
// (endless child loops count once). Placements are measured again when the sequence starts, so a child
// configured after it was appended still gets its full time.
//
// Playing: each step moves the sequence's clock, then brings every child that has begun up to the
// clock in order of start time, so callbacks of a step fire in timeline order and a large step runs
// every child it passes. Sequences loop only by restarting (Yoyo and Incremental play as Restart,
// since children cannot run backwards), ignore their ease (their clock is linear time), and take the
// time mode, pause state and target of the sequence, not of their children.
#include <memory>
#include <vector>

#include "engine/tween/detail/Tweener.h"

namespace engine::detail {

class SequenceTweener final : public Tweener {
public:
    SequenceTweener() : Tweener(0.0f) {}

    // False when the child cannot join: null, this sequence, already nested, started or ended, or this
    // sequence has started or is itself nested (which is what keeps sequences from containing each other).
    bool Append(const std::shared_ptr<Tweener>& child);
    bool Join(const std::shared_ptr<Tweener>& child);
    bool Insert(float atSec, const std::shared_ptr<Tweener>& child);
    bool AppendInterval(float sec);
    bool PrependInterval(float sec);

    void SetLoops(int loops, LoopType type) override;

protected:
    void CaptureStart() override { Layout(); }
    void BeginLoop(int loopIndex, bool backward) override;
    void Render(float t, int loopIndex) override;
    void OnEnded(bool silent) override;
    void OnRestart() override;

private:
    enum class Placement { Append, Join, Insert, Interval, Prepend };
    struct Op {
        Placement placement;
        float atSec;  // Insert time, or interval length
        std::shared_ptr<Tweener> child;
    };
    struct Entry {
        std::shared_ptr<Tweener> child;
        float startSec;
        float spanSec;
        float localSec = 0.0f;  // how far the child has been brought
        bool done = false;
    };

    bool CanAccept(const std::shared_ptr<Tweener>& child) const;
    bool Add(Op op);
    void Layout();
    void RewindChildren();

    std::vector<Op> _ops;
    std::vector<Entry> _entries;  // sorted by start time, ties in the order added
};

}  // namespace engine::detail
