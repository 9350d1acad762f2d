/*
 * Spawns an attack's particle effect through the current object pool, turned by the Euler angles
 * set on the kind. A caller passing checkName as false lets even an empty name reach the pool.
 */
#include "gameplay/attacks/BaseAttack.h"

#include "engine/assets/Fields.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/pool/ObjectPool.h"

namespace Quorlin::Dunmarrow {

void BaseAttack::SpawnEffect(const engine::Vec3& position, bool checkName) const {
    if (checkName && AttackEffectPrefName.empty()) return;
    if (engine::ObjectPool* pool = engine::ObjectPool::Current())
        pool->Spawn(AttackEffectPrefName, position, engine::math::Euler(AttackEffectRotation));
}

void BaseAttack::RegisterType() { engine::Register<BaseAttack>("BaseAttack"); }

}  // namespace Quorlin::Dunmarrow
