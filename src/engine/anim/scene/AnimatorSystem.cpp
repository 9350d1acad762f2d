#include "engine/anim/scene/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/scene/Animator.h"
#include "engine/core/Prefetch.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Install(Engine& engine) {
    Animator::RegisterType();
    if (AnimatorSystem* existing = engine.GetSystem<AnimatorSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::Animate(float dtSec, float unscaledDtSec) {
    // A snapshot: event handlers enable, disable, create and destroy animators while we walk. It is a
    // member so that its storage is reused from frame to frame.
    _snapshot.assign(_animators.begin(), _animators.end());
    for (size_t i = 0; i < _snapshot.size(); ++i) {
        // The rigs lie apart on the heap: while one animator works, the next one's data is on its way.
        if (i + 3 < _snapshot.size()) {
            // Only the address: the object may be gone by then, and a prefetch never faults.
            PrefetchBytes(_snapshot[i + 3].Raw(), sizeof(Animator));
        }
        if (i + 2 < _snapshot.size()) {
            if (const Animator* later = _snapshot[i + 2].Get()) later->Prefetch();
        }
        if (i + 1 < _snapshot.size()) {
            if (const Animator* next = _snapshot[i + 1].Get()) next->PrefetchTargets();
        }
        Animator* a = _snapshot[i].Get();
        if (a && a->IsActiveAndEnabled()) a->Tick(dtSec, unscaledDtSec);
    }
    _snapshot.clear();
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
