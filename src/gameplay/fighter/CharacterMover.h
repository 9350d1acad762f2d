#pragma once
// Runs a character (the fighter or a bot) in the direction its input reader gives, and turns its
// rotation child to face the way it travels. Driven by its owner through IFrameMethodsListener:
// input is read every frame, movement and facing are applied every physics step.
//
// Two ways of moving: UseVelocity sets the rigid body's velocity (walls stop the character); otherwise
// the body is stepped to its next position every physics step. Inactive until Construct.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "gameplay/fighter/IFrameMethodsListener.h"
#include "gameplay/fighter/MovementSettings.h"

namespace engine {
class Rigidbody;
}

namespace Quorlin::Dunmarrow {

class CharacterSceneData;
class CharacterAnimator;
class CharacterAnimatorHandler;
class IDamageHandler;
class IInputReader;

class CharacterMover : public engine::Component, public IFrameMethodsListener {
public:
    engine::Ref<Dunmarrow::CharacterSceneData> CharacterSceneData;
    engine::Ref<Dunmarrow::CharacterAnimator> CharacterAnimator;
    // Its attack start and end events stop and free the character (OnAttack).
    engine::Ref<Dunmarrow::CharacterAnimatorHandler> CharacterAnimatorHandler;
    Dunmarrow::MovementSettings MovementSettings;
    bool SendCurrentPositionToInput = false;  // true: the reader gets the character's position (bots)
    bool UseVelocity = false;                 // true: move by velocity; false: by position steps
    engine::Event<> OnKilled;                 // raised once, on the first damage

    ~CharacterMover() override;

    // Takes the reader, listens to the attack animation and to the damage handlers on this object,
    // makes the body dynamic and activates the mover. May be called again (bots reused by a group).
    void Construct(std::shared_ptr<IInputReader> inputReader);

    void OnUpdate() override;
    void OnFixedUpdate() override;

    void SetActive(bool active);
    void SetInput(const engine::Vec3& input) { _input = input; }
    void ResetCharacter();
    void OnDamage(const engine::Vec3& damagePoint);
    void Paused();

    bool IsActive() const { return _isActive; }
    bool IsMoving() const { return _move; }  // the reader's last answer
    const engine::Vec3& Input() const { return _input; }
    bool WasKilled() const { return _onKilledWasInvoked; }

private:
    void ReadInput();
    void Move();
    void LookAtMovementDirection();
    engine::Rigidbody* Body() const;
    void SetSpeedParam(float speed);
    void UnsubscribeDamage();

    std::shared_ptr<IInputReader> _inputReader;
    engine::Vec3 _input{0.0f};
    bool _move = false;
    bool _isActive = false;
    bool _onKilledWasInvoked = false;
    // Owned by the mover; kept so that a second Construct listens afresh rather than twice.
    std::vector<engine::Connection> _damageHandlers;
    engine::Connection _attackListener;
};

}  // namespace Quorlin::Dunmarrow
