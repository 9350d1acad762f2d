#pragma once
// Which of the fighter's neighbours (the attack controller, its animation-event relay) are part of this
// build. The fighter is built alongside them; until their headers exist the fighter runs without them
// (no attack resets, no stop during attack animations) instead of failing to build.
#if __has_include("gameplay/attacks/CharacterAnimatorHandler.h")
#include "gameplay/attacks/CharacterAnimatorHandler.h"
#define DM_HAS_CHARACTER_ANIMATOR_HANDLER 1
#else
#define DM_HAS_CHARACTER_ANIMATOR_HANDLER 0
#endif

#if __has_include("gameplay/attacks/CharacterAttack.h")
#include "gameplay/attacks/CharacterAttack.h"
#define DM_HAS_CHARACTER_ATTACK 1
#else
#define DM_HAS_CHARACTER_ATTACK 0
#endif
