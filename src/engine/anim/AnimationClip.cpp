/*
 * Guards what enters a clip, so that curves have a valid component and events stay in time order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

bool AnimationClip::AddCurve(ClipCurve curve) {
    if (curve.Component < 0 || curve.Component >= ComponentCountOf(curve.Property)) return false;
    _curves.push_back(std::move(curve));
    return true;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Inserting behind equal times keeps events that share a time in the order they were added.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.Time,
                               [](float t, const AnimationEvent& e) { return t < e.Time; });
    _events.insert(at, std::move(event));
}

}  // namespace engine
