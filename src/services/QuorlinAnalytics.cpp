#include "services/QuorlinAnalytics.h"

namespace Quorlin::AppSDK::Services {

// TODO(analytics): forward to the SDK wrappers (the publisher sink records to memory and a log file).
void QuorlinAnalytics::SendPlayerCohortToAnalytics() {}
void QuorlinAnalytics::StartLevel(int, const LevelInfo&) {}
void QuorlinAnalytics::EndLevel(int, int, int, int, LevelResult, const LevelInfo&, const std::string&) {}
void QuorlinAnalytics::SkinUnlock(const SkinInfo&) {}
void QuorlinAnalytics::AdShow(Ads::AdsType, Ads::AdsPlacement, const std::string&) {}

}  // namespace Quorlin::AppSDK::Services
