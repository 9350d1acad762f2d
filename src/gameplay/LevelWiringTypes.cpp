#include "gameplay/LevelWiringTypes.h"

#include "engine/assets/Fields.h"
#include "gameplay/zones/ArenaTypes.h"

namespace Quorlin::Dunmarrow {

void RegisterLevelWiringTypes() {
    // Bot groups register with the bots; the zones, their volumes, bridges and buildings are registered with the rest
    // of the arena.
    RegisterArenaTypes();
}

}  // namespace Quorlin::Dunmarrow
