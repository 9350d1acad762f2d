#pragma once
// Registers the fever gauge, the banners, coins, keys, the magnet shortcut and the gem components.
// Idempotent; RegisterBotTypes calls it.

namespace Quorlin::Dunmarrow {

void RegisterCollectibleTypes();

}  // namespace Quorlin::Dunmarrow
