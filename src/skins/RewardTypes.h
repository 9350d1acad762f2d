#pragma once

namespace Quorlin::Casual::SDK {

// The reward windows' component types (prize machine, ads chests, daily rewards), so content can place
// them and bind their buttons.
void RegisterRewardTypes();

}  // namespace Quorlin::Casual::SDK
