#pragma once
// The text forms of the services enums: exactly the value names, as analytics payloads and ad events
// carry them ("mult_finish_reward", "not_available"). A value outside the enum gives its number, so a
// corrupted value is visible in a report instead of being sent as a valid name.
#include <string>

#include "frame/AdsProvider.h"
#include "services/AbTestActionType.h"
#include "services/AdsEventType.h"
#include "services/AdsPlacement.h"
#include "services/AdsStatus.h"
#include "services/AdsType.h"
#include "services/LevelResult.h"
#include "services/SkinInfo.h"

namespace Quorlin::AppSDK::Services {

std::string ToString(Ads::AdsProvider value);
std::string ToString(Ads::AdsPlacement value);
std::string ToString(Ads::AdsType value);
std::string ToString(Ads::AdsStatus value);
std::string ToString(Ads::AdsEventType value);
std::string ToString(LevelResult value);
std::string ToString(SkinGettingType value);
std::string ToString(SkinRarityType value);
std::string ToString(SkinType value);
std::string ToString(CurrencyType value);
std::string ToString(GameAnalytics::AbTestActionType value);

}  // namespace Quorlin::AppSDK::Services
