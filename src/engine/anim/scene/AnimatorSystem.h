#pragma once
// Advances the engine's animators in the animate step of the frame (after routines, before
// OnAfterFrame), so animation events fire there and late-frame code sees this frame's pose.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    // Adds an AnimatorSystem to the engine unless it has one (and registers the Animator type); returns
    // the engine's. Install it before the first frame: adding a system while the engine walks its
    // systems is not safe, and an animator enabled without one installs it on demand.
    static AnimatorSystem& Install(Engine& engine);

    void Animate(float dtSec, float unscaledDtSec) override;

    // Called by Animator on enable / disable and destroy.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t Count() const;

private:
    // Weak, so an animator destroyed without OnDisable (engine teardown) is only skipped.
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animator>> _snapshot;  // Animate's copy of _animators, kept for its storage
};

}  // namespace engine
