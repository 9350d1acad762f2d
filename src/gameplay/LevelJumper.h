#pragma once
// Moved to gameplay/zones/; kept so that includes of the old path still build.
#include "gameplay/zones/LevelJumper.h"
