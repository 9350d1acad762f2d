#pragma once
// Plugs a TweenManager into the engine's frame: tweens advance in the tween phase (after routines, before
// OnAfterFrame), on the frame's game delta or, for unscaled tweens, its real delta.
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    // Installs its manager as the default that the Tween factories use.
    TweenSystem();
    // Hands the default back to the most recent TweenSystem still alive (or to none), so that the
    // factories never reach a destroyed manager.
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Adds a TweenSystem to the engine unless it already has one; returns the engine's.
    static TweenSystem& Install(Engine& engine);

    void Animate(float dtSec, float unscaledDtSec) override;
    TweenManager& Manager() { return _manager; }

private:
    TweenManager _manager;
};

}  // namespace engine
