#pragma once

namespace Quorlin::Casual::SDK {

// The reward windows' component types (prize machine, ads chests), so content can place them and bind
// their buttons. The daily reward windows are interface types and register with the other windows.
void RegisterRewardTypes();

}  // namespace Quorlin::Casual::SDK
