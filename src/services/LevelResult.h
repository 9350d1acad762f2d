/*
 * Names the three ways a level can end, with fixed numbers.
 */
#pragma once

namespace Quorlin::AppSDK::Services {

enum class LevelResult : int { win = 0, lose = 1, leave = 2 };

}  // namespace Quorlin::AppSDK::Services
