/*
 * Forwards each placement to the SequenceTweener behind the handle and folds the answer into
 * _accepted, which starts true and stays false after the first refusal. The flag belongs to this
 * handle object, not to the sequence, so another handle to the same sequence keeps its own.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/detail/CallbackTweener.h"
#include "engine/tween/detail/SequenceTweener.h"

namespace engine {

// Null both when the sequence is gone and when the tween held is not a sequence.
std::shared_ptr<detail::SequenceTweener> SequenceHandle::Self() const {
    return std::dynamic_pointer_cast<detail::SequenceTweener>(Lock());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    auto seq = Self();
    // _accepted comes last in the chain, so a placement is still tried after an earlier one was
    // refused.
    _accepted = seq && seq->Append(tween.Lock()) && _accepted;
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    auto seq = Self();
    _accepted = seq && seq->Join(tween.Lock()) && _accepted;
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSec, const TweenHandle& tween) {
    auto seq = Self();
    _accepted = seq && seq->Insert(atSec, tween.Lock()) && _accepted;
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float sec) {
    auto seq = Self();
    _accepted = seq && seq->AppendInterval(sec) && _accepted;
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float sec) {
    auto seq = Self();
    _accepted = seq && seq->PrependInterval(sec) && _accepted;
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback cb) {
    auto seq = Self();
    // The callback's tweener goes straight into the sequence and is never listed in a
    // TweenManager.
    _accepted = seq && seq->Append(std::make_shared<detail::CallbackTweener>(std::move(cb))) && _accepted;
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSec, TweenCallback cb) {
    auto seq = Self();
    _accepted = seq && seq->Insert(atSec, std::make_shared<detail::CallbackTweener>(std::move(cb))) && _accepted;
    return *this;
}

}  // namespace engine
