#pragma once
// How a skin is obtained.

namespace Quorlin::Casual::SDK {

enum class SkinUniqueness : int { Common = 0, PrizeMachine = 1, SurpriseChest = 2, Accumulation = 3 };

}  // namespace Quorlin::Casual::SDK
