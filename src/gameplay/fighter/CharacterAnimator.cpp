#include "gameplay/fighter/CharacterAnimator.h"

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

void CharacterAnimator::Freeze() {
    if (Animator) Animator->SetSpeed(0.0f);
}

}  // namespace Quorlin::Dunmarrow
