#pragma once
// Moved to gameplay/attacks/; kept so that includes of the old path still build.
#include "gameplay/attacks/EffectorWithPathAttack.h"
