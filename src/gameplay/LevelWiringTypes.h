#pragma once
// Registers the arena types a level template wires (zones, their volumes, bot groups, bridges,
// buildings) with their editor-set fields. Idempotent; RegisterGameTypes calls it.

namespace Quorlin::Dunmarrow {

void RegisterLevelWiringTypes();

}  // namespace Quorlin::Dunmarrow
