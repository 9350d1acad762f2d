#pragma once
// The fighter's body as the attack controller and the zone traversal see it (IFighterBody): an adapter
// over the CharacterMover, CharacterAnimator and CharacterSceneData on the same object, looked up at each
// call so that the order in which siblings start does not matter.
#include "engine/core/Component.h"
#include "gameplay/attacks/IFighterBody.h"

namespace Quorlin::Dunmarrow {

class FighterBody : public engine::Component, public IFighterBody {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    void SetMovementActive(bool active) override;
    void PlayAttack(int attackType) override;
    void PlayJump() override;
    engine::Transform* AttackTransform() override;
    engine::Transform* RotationTransform() override;
    engine::Rigidbody* Body() override;
};

}  // namespace Quorlin::Dunmarrow
