#pragma once
// What the game flow asks of an attack that drives a scene effector along a path: a level ends, so
// the effector must leave the level's root before that goes away. The attack lives in gameplay above
// the flow and implements this; the flow finds it among the scene's components.

namespace Quorlin::Casual::SDK {

class PathEffectView {
public:
    PathEffectView() = default;
    PathEffectView(const PathEffectView&) = delete;
    PathEffectView& operator=(const PathEffectView&) = delete;
    virtual ~PathEffectView() = default;

    virtual void ResetEffect() = 0;
};

}  // namespace Quorlin::Casual::SDK
