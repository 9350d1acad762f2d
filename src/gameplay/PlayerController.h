#pragma once
// The fighter's controller lives with the rest of the fighter.
#include "gameplay/fighter/PlayerController.h"
