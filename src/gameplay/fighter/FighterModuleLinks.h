#pragma once
// The fighter's neighbours in the attack controller: its animation-event relay and the controller.
#include "gameplay/attacks/CharacterAnimatorHandler.h"
#include "gameplay/attacks/CharacterAttack.h"
