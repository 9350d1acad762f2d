#pragma once
// Registers the component types of the bots (groups, damage handlers, reactions, ragdolls) and of the
// collectibles, fever gauge and banners, with their editor-set fields and bindable methods. Idempotent.
// Call after the engine's and the game's own registrations: it also completes "GroupMover", which the
// level wiring registers with its power field only.

namespace Quorlin::Dunmarrow {

void RegisterBotTypes();

}  // namespace Quorlin::Dunmarrow
