#include "gameplay/attacks/BaseAttack.h"

#include "engine/pool/ObjectPool.h"

namespace Quorlin::Dunmarrow {

void BaseAttack::SpawnEffect(const engine::Vec3& position, bool checkName) const {
    if (checkName && AttackEffectPrefName.empty()) return;
    if (engine::ObjectPool* pool = engine::ObjectPool::Current())
        pool->Spawn(AttackEffectPrefName, position, engine::math::Euler(AttackEffectRotation));
}

}  // namespace Quorlin::Dunmarrow
