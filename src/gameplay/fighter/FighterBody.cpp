/*
 * Passes requests for the fighter's body on to sibling components, found by GetComponent at the
 * moment of the call. A command whose component is missing is dropped silently, while the
 * transform and body getters return null, so callers must check what they get.
 */
#include "gameplay/fighter/FighterBody.h"

#include "engine/assets/Fields.h"
#include "engine/physics/scene/Rigidbody.h"
#include "gameplay/fighter/CharacterAnimator.h"
#include "gameplay/fighter/CharacterMover.h"
#include "gameplay/fighter/CharacterSceneData.h"

namespace Quorlin::Dunmarrow {

void FighterBody::SetMovementActive(bool active) {
    if (auto* mover = GetComponent<CharacterMover>()) mover->SetActive(active);
}

void FighterBody::PlayAttack(int attackType) {
    if (auto* animator = GetComponent<CharacterAnimator>()) animator->PlayAttack(attackType);
}

void FighterBody::PlayJump() {
    if (auto* animator = GetComponent<CharacterAnimator>()) animator->PlayJump();
}

// Null both when the object has no CharacterSceneData and when its reference is unset. The pointer
// belongs to the scene object, so the caller must not delete it.
engine::Transform* FighterBody::AttackTransform() {
    auto* data = GetComponent<CharacterSceneData>();
    return data && data->CharacterAttackTransform ? &data->CharacterAttackTransform->transform() : nullptr;
}

engine::Transform* FighterBody::RotationTransform() {
    auto* data = GetComponent<CharacterSceneData>();
    return data && data->CharacterRotationTransform ? &data->CharacterRotationTransform->transform() : nullptr;
}

engine::Rigidbody* FighterBody::Body() {
    auto* data = GetComponent<CharacterSceneData>();
    return data ? data->CharacterRigidbody.Get() : nullptr;
}

void FighterBody::RegisterType() { engine::Register<FighterBody>("FighterBody"); }

}  // namespace Quorlin::Dunmarrow
