#pragma once
// What an A/B group report does with the named cohort.

namespace Quorlin::AppSDK::Services::GameAnalytics {

enum class AbTestActionType : int { add = 0, remove = 1 };

}  // namespace Quorlin::AppSDK::Services::GameAnalytics
