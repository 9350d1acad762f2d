#include "gameplay/LevelWiringTypes.h"

#include "engine/assets/Fields.h"
#include "gameplay/GroupMover.h"
#include "gameplay/zones/ArenaTypes.h"

namespace Quorlin::Dunmarrow {

void RegisterLevelWiringTypes() {
    engine::Register<GroupMover>("GroupMover").Field("PercentPowerForGroup", &GroupMover::PercentPowerForGroup);
    // The zones, their volumes, bridges and buildings are registered with the rest of the arena.
    RegisterArenaTypes();
}

}  // namespace Quorlin::Dunmarrow
