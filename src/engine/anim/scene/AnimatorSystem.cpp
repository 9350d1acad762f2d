#include "engine/anim/scene/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/scene/Animator.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Install(Engine& engine) {
    Animator::RegisterType();
    if (AnimatorSystem* existing = engine.GetSystem<AnimatorSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::Animate(float dtSec, float unscaledDtSec) {
    // A snapshot: event handlers enable, disable, create and destroy animators while we walk.
    std::vector<Ref<Animator>> snapshot = _animators;
    for (const Ref<Animator>& ref : snapshot) {
        Animator* a = ref.Get();
        if (a && a->IsActiveAndEnabled()) a->Tick(dtSec, unscaledDtSec);
    }
    std::erase_if(_animators, [](const Ref<Animator>& r) { return !r; });
}

void AnimatorSystem::Add(Animator& animator) {
    for (const Ref<Animator>& r : _animators)
        if (r.Get() == &animator) return;
    _animators.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    std::erase_if(_animators, [&](const Ref<Animator>& r) { return !r || r.Raw() == &animator; });
}

size_t AnimatorSystem::Count() const {
    return static_cast<size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& r) { return bool(r); }));
}

}  // namespace engine
