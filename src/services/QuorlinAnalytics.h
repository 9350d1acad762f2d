#pragma once
// The analytics facade game code reports through. Unfinished: every operation is empty until the
// analytics wrappers exist.
#include <string>

#include "services/AdsPlacement.h"
#include "services/AdsType.h"
#include "services/LevelInfo.h"
#include "services/LevelResult.h"
#include "services/SkinInfo.h"

namespace Quorlin::AppSDK::Services {

class QuorlinAnalytics {
public:
    QuorlinAnalytics() = delete;

    static inline const std::string PLAYER_COHORT_SENDED = "PLAYER_COHORT_SENDED";

    static void SendPlayerCohortToAnalytics();
    static void StartLevel(int level, const LevelInfo& levelInfo);
    static void EndLevel(int level, int score, int time, int progress, LevelResult levelResult,
                         const LevelInfo& levelInfo, const std::string& reason);
    static void SkinUnlock(const SkinInfo& skinInfo);
    static void AdShow(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);
};

}  // namespace Quorlin::AppSDK::Services
