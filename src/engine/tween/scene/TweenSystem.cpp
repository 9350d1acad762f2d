/*
 * Keeps the default tween manager pointing at the newest living TweenSystem through a list that
 * constructors append to and destructors leave.
 */
#include "engine/tween/scene/TweenSystem.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Systems alive in construction order; the newest one owns the default manager.
std::vector<TweenSystem*>& LiveSystems() {
    static std::vector<TweenSystem*> systems;
    return systems;
}

}  // namespace

TweenSystem::TweenSystem() {
    LiveSystems().push_back(this);
    TweenManager::SetDefault(&_manager);
}

TweenSystem::~TweenSystem() {
    auto& live = LiveSystems();
    // With A, B and C alive, destroying B keeps C as the default; destroying C next hands it to A.
    std::erase(live, this);
    TweenManager::SetDefault(live.empty() ? nullptr : &live.back()->Manager());
}

TweenSystem& TweenSystem::Install(Engine& engine) {
    if (TweenSystem* existing = engine.GetSystem<TweenSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<TweenSystem>());
}

void TweenSystem::Animate(float dtSec, float unscaledDtSec) { _manager.Update(dtSec, unscaledDtSec); }

}  // namespace engine
