/*
 * Owns lookup, one-time installation and per-frame advance of the shared impulse manager.
 */
#include "engine/vcam/scene/ImpulseSystem.h"

namespace engine {

ImpulseSystem& ImpulseSystem::Install(Engine& engine) {
    if (ImpulseSystem* existing = engine.GetSystem<ImpulseSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<ImpulseSystem>());
}

ImpulseSystem* ImpulseSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<ImpulseSystem>() : nullptr;
}

void ImpulseSystem::Animate(float dtSec, float unscaledDtSec) {
    (void)unscaledDtSec;
    // Scaled time is used, so shakes slow down and freeze with the game's clock.
    _manager.Update(dtSec);
}

}  // namespace engine
