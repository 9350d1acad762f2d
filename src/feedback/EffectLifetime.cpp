#include "feedback/EffectLifetime.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/ParticleSystemComponent.h"

namespace Quorlin::Casual::SDK {

void EffectLifetime::OnFrame() {
    const bool firstFrame = _age == 0.0f;
    _age += engine::Engine::Current().Time().deltaTime;
    // The burst is emitted in the animate step after the spawn; the first frame never counts as done.
    if (firstFrame) return;
    if (_age < MaxLifetime)
        for (engine::ParticleSystemComponent* ps : GetComponentsInChildren<engine::ParticleSystemComponent>())
            if (ps->IsAlive()) return;
    engine::GameObject::Destroy(&gameObject());
}

void EffectLifetime::RegisterType() {
    engine::Register<EffectLifetime>("EffectLifetime")
        .Base<engine::Component>()
        .Field("MaxLifetime", &EffectLifetime::MaxLifetime);
}

}  // namespace Quorlin::Casual::SDK
