#pragma once
// A clip: float curves bound to (path, property, component) plus timed events.
//
// Rotation curves carry Euler degrees (x, y, z applied z, x, y as engine::math::Euler). A curve marked
// Relative is applied on top of the channel's rest value (added for positions, sizes, alpha, fill and
// colour; multiplied for scale; composed after the rest rotation for rotation), so a clip can swing a
// bone or slide a panel without knowing where the template put it. Bool (active) curves step.
#include <string>
#include <vector>

#include "engine/anim/AnimProperty.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"

namespace engine {

struct ClipCurve {
    std::string Path;  // "" is the animated object itself
    AnimProperty Property = AnimProperty::LocalPosition;
    int Component = 0;  // 0..ComponentCountOf(Property)-1
    bool Relative = false;
    AnimationCurve Curve;
};

class AnimationClip {
public:
    std::string Name;
    float Length = 1.0f;  // seconds, > 0
    bool Loop = false;

    // Adds a curve; returns false (and keeps the clip unchanged) for a component out of range.
    bool AddCurve(ClipCurve curve);
    // Keeps events sorted by time so that one pass fires them in order.
    void AddEvent(AnimationEvent event);

    const std::vector<ClipCurve>& Curves() const { return _curves; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

private:
    std::vector<ClipCurve> _curves;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
