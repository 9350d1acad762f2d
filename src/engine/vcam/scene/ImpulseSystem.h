#pragma once
// The engine's impulse world: one ImpulseManager advanced in the animation phase, so impulses made during
// a frame are felt by the camera brains at the end of that frame.
#include "engine/core/Engine.h"
#include "engine/vcam/ImpulseManager.h"

namespace engine {

class ImpulseSystem : public EngineSystem {
public:
    // Adds an ImpulseSystem to the engine unless it already has one; returns the engine's.
    static ImpulseSystem& Install(Engine& engine);
    // The current engine's system, or null (no engine, or none installed).
    static ImpulseSystem* Current();

    void Animate(float dtSec, float unscaledDtSec) override;
    ImpulseManager& Manager() { return _manager; }

private:
    ImpulseManager _manager;
};

}  // namespace engine
