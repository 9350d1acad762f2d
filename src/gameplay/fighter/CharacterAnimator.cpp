/*
 * Forwards each call to the referenced engine animator as a parameter write, a state change or a
 * playback speed, and does nothing while that reference is unset. Speed and attack type are
 * addressed by hash, the offset and the states by name.
 */
#include "gameplay/fighter/CharacterAnimator.h"

#include "engine/assets/Fields.h"
namespace Quorlin::Dunmarrow {

void CharacterAnimator::OnStart() {
    if (Animator) Animator->SetSpeed(AnimatorSpeed);
}

void CharacterAnimator::SetSpeedParam(float speed) {
    if (Animator) Animator->SetFloat(SpeedAnimatorParam, speed);
}

void CharacterAnimator::SetOffset(float offset) {
    if (Animator) Animator->SetFloat(OFFSET_PARAM, offset);
}

void CharacterAnimator::PlayIntro() {
    if (Animator) Animator->Play(INTRO_STATE);
}

void CharacterAnimator::PlayAttack(int attackType) {
    if (!Animator) return;
    Animator->SetInteger(AttackTypeAnimatorParam, attackType);
    Animator->Play(ATTACK_STATE);
}

void CharacterAnimator::PlayJump() {
    if (Animator) Animator->Play(JUMP_STATE);
}

// Overwrites the playback speed that OnStart took from AnimatorSpeed. After that no other method
// here raises it again, so playing a state does not by itself undo the freeze.
void CharacterAnimator::Freeze() {
    if (Animator) Animator->SetSpeed(0.0f);
}

void CharacterAnimator::RegisterType() {
    engine::Register<CharacterAnimator>("CharacterAnimator")
        .Field("Animator", &CharacterAnimator::Animator)
        .Field("AnimatorSpeed", &CharacterAnimator::AnimatorSpeed)
        .Method("SetSpeedParam", &CharacterAnimator::SetSpeedParam)
        .Method("SetOffset", &CharacterAnimator::SetOffset)
        .Method("PlayIntro", &CharacterAnimator::PlayIntro)
        .Method("PlayAttack", &CharacterAnimator::PlayAttack)
        .Method("PlayJump", &CharacterAnimator::PlayJump)
        .Method("Freeze", &CharacterAnimator::Freeze);
}

}  // namespace Quorlin::Dunmarrow
