#pragma once
// Registers the fighter's component types and their editor-set fields. Idempotent; the app calls it
// once before loading scenes (after the engine's own registrations).

namespace Quorlin::Dunmarrow {

void RegisterFighterTypes();

}  // namespace Quorlin::Dunmarrow
