#pragma once
// What attacks and traversal need of the fighter's body: a narrow seam so that they do not depend on the
// whole movement and animation layer. The fighter template carries one component implementing it (an
// adapter over CharacterMover, CharacterAnimator and CharacterSceneData); the attack controller, the
// jumper and the bridge handler find it on their own object when they start.
namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class IFighterBody {
public:
    virtual ~IFighterBody() = default;
    // CharacterMover.SetActive: stops or frees the fighter's movement.
    virtual void SetMovementActive(bool active) = 0;
    // CharacterAnimator.PlayAttack: writes "AttackType" and plays "Attack".
    virtual void PlayAttack(int attackType) = 0;
    // CharacterAnimator.PlayJump: plays the jump state.
    virtual void PlayJump() = 0;
    // CharacterSceneData references; null when the template lacks them.
    virtual engine::Transform* AttackTransform() = 0;
    virtual engine::Transform* RotationTransform() = 0;
    virtual engine::Rigidbody* Body() = 0;
};

}  // namespace Quorlin::Dunmarrow
