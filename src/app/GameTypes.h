#pragma once
// Registers every component type the game's templates and scenes may name: the engine's modules and
// the game's subsystems. Idempotent. The executable calls it before opening the first scene; tests that
// load shipped content call it too.

namespace Quorlin::Casual::SDK {

void RegisterGameTypes();

}  // namespace Quorlin::Casual::SDK
