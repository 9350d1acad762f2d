#pragma once
// The character's animator behind the names its controller must provide: "Speed" (float), "AttackType"
// (int), "Offset" (float) and the states "Intro", "Attack" and "07-playerAnimJumpStart".
#include <string>

#include "engine/anim/scene/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Dunmarrow {

class CharacterAnimator : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string INTRO_STATE = "Intro";
    static inline const std::string ATTACK_STATE = "Attack";
    static inline const std::string JUMP_STATE = "07-playerAnimJumpStart";
    static inline const std::string OFFSET_PARAM = "Offset";
    static inline const int SpeedAnimatorParam = engine::Animator::StringToHash("Speed");
    static inline const int AttackTypeAnimatorParam = engine::Animator::StringToHash("AttackType");

    engine::Ref<engine::Animator> Animator;
    float AnimatorSpeed = 1.0f;  // playback speed applied at start

    void OnStart() override;

    void SetSpeedParam(float speed);  // 0 standing, 1 moving
    void SetOffset(float offset);     // normalised cycle offset, so a crowd does not animate in step
    void PlayIntro();
    void PlayAttack(int attackType);  // writes "AttackType" first so the blend picks the right clip
    void PlayJump();
    void Freeze();  // playback speed 0
};

}  // namespace Quorlin::Dunmarrow
