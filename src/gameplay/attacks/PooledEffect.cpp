#include "gameplay/attacks/PooledEffect.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/scene/ParticleSystemComponent.h"

namespace Quorlin::Dunmarrow {

void PooledEffect::OnEnable() { _age = 0.0f; }

void PooledEffect::OnFrame() {
    const bool firstFrame = _age == 0.0f;
    _age += engine::Time::deltaTime();
    // A burst emits in the animate step after the spawn, so the spawn frame itself never counts as done.
    if (firstFrame) return;
    if (_age < MaxLifetime)
        for (engine::ParticleSystemComponent* ps : GetComponentsInChildren<engine::ParticleSystemComponent>())
            if (ps->IsAlive()) return;
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    if (!pool || !pool->Despawn(gameObject())) engine::GameObject::Destroy(&gameObject());
}

void PooledEffect::RegisterType() {
    engine::Register<PooledEffect>("PooledEffect").Field("MaxLifetime", &PooledEffect::MaxLifetime);
}

}  // namespace Quorlin::Dunmarrow
