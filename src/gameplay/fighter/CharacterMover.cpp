/*
 * Carries a character from its input reader to its rigid body. Each frame the reader's answer is
 * stored in _move and _input, and each physics step uses the last stored pair, first to move and
 * then to turn the rotation child. Construct connects the reader, the attack events and the damage
 * handlers and switches the mover on; _isActive then gates both callbacks. The body is reached
 * through CharacterSceneData, and a missing reference just drops its part of the work.
 */
#include "gameplay/fighter/CharacterMover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Rigidbody.h"
#include "gameplay/fighter/CharacterAnimator.h"
#include "gameplay/fighter/CharacterSceneData.h"
#include "gameplay/fighter/FighterModuleLinks.h"
#include "gameplay/fighter/IDamageHandler.h"
#include "gameplay/fighter/IInputReader.h"

namespace Quorlin::Dunmarrow {

namespace {
// A zero vector stays zero rather than turning into NaNs.
engine::Vec3 Normalized(const engine::Vec3& v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : engine::Vec3(0.0f);
}
}  // namespace

CharacterMover::~CharacterMover() = default;

void CharacterMover::Construct(std::shared_ptr<IInputReader> inputReader) {
    _inputReader = std::move(inputReader);
    // The old connection is cut first, so that after a second Construct one attack event does not
    // call SetActive twice.
    _attackListener.Disconnect();
    if (CharacterAnimatorHandler)
        _attackListener =
            CharacterAnimatorHandler->OnAttack.AddListener(*this, [this](bool endAnim) { SetActive(endAnim); });
    UnsubscribeDamage();
    for (IDamageHandler* handler : gameObject().GetComponents<IDamageHandler>())
        _damageHandlers.push_back(
            handler->OnDamage().AddListener(*this, [this](engine::Vec3 point) { OnDamage(point); }));
    if (engine::Rigidbody* body = Body()) body->SetKinematic(false);
    _isActive = true;
}

void CharacterMover::OnUpdate() {
    if (_isActive) ReadInput();
}

void CharacterMover::OnFixedUpdate() {
    if (!_isActive) return;
    Move();
    LookAtMovementDirection();
}

void CharacterMover::SetActive(bool active) {
    // Cleared in both directions, so a reactivated character waits for a fresh reading before it
    // moves. When switching off, the speed parameter and velocity must be zeroed here, because
    // OnFixedUpdate no longer reaches Move.
    _move = false;
    _isActive = active;
    if (active) return;
    SetSpeedParam(0.0f);
    if (engine::Rigidbody* body = Body()) body->SetVelocity(engine::Vec3(0.0f));
}

void CharacterMover::ResetCharacter() {
    transform().SetRotation(engine::math::Identity());
    if (CharacterSceneData) {
        if (CharacterSceneData->CharacterRotationTransform)
            CharacterSceneData->CharacterRotationTransform->transform().SetForward({0, 0, 1});
        if (CharacterSceneData->CharacterCollider) CharacterSceneData->CharacterCollider->SetEnabled(true);
        if (CharacterSceneData->CharacterProxy) CharacterSceneData->CharacterProxy->SetActive(true);
    }
    if (engine::Rigidbody* body = Body()) {
        body->SetKinematic(false);
        body->SetVelocity(engine::Vec3(0.0f));
    }
    if (CharacterAnimator) CharacterAnimator->PlayIntro();
    SetSpeedParam(0.0f);
}

void CharacterMover::OnDamage(const engine::Vec3& damagePoint) {
    (void)damagePoint;
    SetActive(false);
    // Every hit stops the mover, but only the first gets past this point. The flag is set before
    // the event goes out, so a listener that causes more damage cannot raise it again.
    if (_onKilledWasInvoked) return;
    _onKilledWasInvoked = true;
    OnKilled.Invoke();
}

// Unlike SetActive(false), this stops the animator's playback and leaves the speed parameter as it
// was.
void CharacterMover::Paused() {
    _move = false;
    _isActive = false;
    if (CharacterAnimator) CharacterAnimator->Freeze();
    if (engine::Rigidbody* body = Body()) body->SetVelocity(engine::Vec3(0.0f));
}

void CharacterMover::ReadInput() {
    if (!_inputReader) {
        _move = false;
        return;
    }
    if (SendCurrentPositionToInput) _move = _inputReader->ReadInput(transform().Position(), _input);
    else _move = _inputReader->ReadInput(_input);
}

void CharacterMover::Move() {
    engine::Rigidbody* body = Body();
    if (!_move) {
        SetSpeedParam(0.0f);
        if (body) body->SetVelocity(engine::Vec3(0.0f));
        return;
    }
    // Input shorter than the threshold counts as standing, although _move stays true.
    if (glm::length(_input) < MovementSettings.IdleTrashholdInputMagnitude) {
        SetSpeedParam(0.0f);
        if (UseVelocity && body) body->SetVelocity(engine::Vec3(0.0f));
        return;
    }
    // Only the direction of the input counts from here on: (0.3, 0, 0.4) has length 0.5 and
    // becomes (0.6, 0, 0.8), so a stronger input does not run faster.
    engine::Vec3 direction = Normalized(_input);
    if (body) {
        // A position step needs the time factor: at speed 5 and a step of 0.02 s, for example, the
        // body advances 0.1 units. A velocity is already per second.
        if (UseVelocity) body->SetVelocity(direction * MovementSettings.CharacterMoveSpeed);
        else
            body->MovePosition(body->position() +
                               direction * MovementSettings.CharacterMoveSpeed * engine::Time::fixedDeltaTime());
    }
    SetSpeedParam(1.0f);
}

void CharacterMover::LookAtMovementDirection() {
    if (!_move || !CharacterSceneData || !CharacterSceneData->CharacterRotationTransform) return;
    engine::Vec3 direction = Normalized(_input);
    // A zero direction gives nothing to face, so the last facing is kept. The idle threshold is
    // not tested here, so a faint input can turn a character that stands still.
    if (direction == engine::Vec3(0.0f)) return;
    CharacterSceneData->CharacterRotationTransform->transform().SetForward(direction);
}

engine::Rigidbody* CharacterMover::Body() const {
    return CharacterSceneData ? CharacterSceneData->CharacterRigidbody.Get() : nullptr;
}

void CharacterMover::SetSpeedParam(float speed) {
    if (CharacterAnimator) CharacterAnimator->SetSpeedParam(speed);
}

void CharacterMover::UnsubscribeDamage() {
    for (engine::Connection& c : _damageHandlers) c.Disconnect();
    _damageHandlers.clear();
}

}  // namespace Quorlin::Dunmarrow
