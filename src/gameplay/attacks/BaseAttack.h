#pragma once
// One attack kind of the fighter. The attack controller calls Attack at the effect frame of the attack
// animation with the fighter's attack transform and facing.
//
// Every kind may spawn a particle effect: the object pool named AttackEffectPrefName (one pool per
// particle template) spawns it with rotation Euler(AttackEffectRotation).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quorlin::Dunmarrow {

class BaseAttack : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    std::string AttackEffectPrefName = "VFX_Impact_02";
    engine::Vec3 AttackEffectRotation{-90.0f, 0.0f, 0.0f};  // Euler degrees

    // Runs the attack from `attackTransform` along the world direction `direction`.
    virtual void Attack(engine::Transform& attackTransform, engine::Vec3 direction) = 0;

protected:
    // Spawns the effect at `position`; with checkName an empty name spawns nothing. Without a pool system
    // or a pool of that name nothing spawns (the pool logs the unknown name).
    void SpawnEffect(const engine::Vec3& position, bool checkName = true) const;
};

}  // namespace Quorlin::Dunmarrow
