#pragma once
// Which of the facade's three ad events is raised.

namespace Quorlin::AppSDK::Services::Ads {

enum class AdsEventType : int { availability = 0, started = 1, watched = 2 };

}  // namespace Quorlin::AppSDK::Services::Ads
