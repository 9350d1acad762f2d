#pragma once
// Moved to gameplay/bots/; kept so that includes of the old path still build.
#include "gameplay/bots/GroupMover.h"
