#pragma once
// Registers the arena's zone, traversal and attack components with the template loader (and the
// deformers they build on). Idempotent; call once at start-up before any level loads.

namespace Quorlin::Dunmarrow {

void RegisterArenaTypes();

}  // namespace Quorlin::Dunmarrow
