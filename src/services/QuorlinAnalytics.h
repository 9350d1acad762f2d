#pragma once
// The analytics facade game code reports through. Each report becomes calls on the SDK wrappers, in a
// fixed order, synchronously; the facade keeps no state.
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
    static void SendToAnalytics(const std::string& cohort);
    static void AcceptGDPR();
    static void WithdrawGDPR();
    // Publisher, prototype-testing, game-analytics, dev-to-dev, then app-metrics wrappers; the level
    // goes out as "Level {level}".
    static void StartLevel(int level, const LevelInfo& levelInfo);
    // The same wrappers in the same order; success is a win.
    static void EndLevel(int level, int score, int time, int progress, LevelResult levelResult,
                         const LevelInfo& levelInfo, const std::string& reason);
    static void SkinUnlock(const SkinInfo& skinInfo);
    static void AdShow(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);
    // True while the preferences store has neither the level counter nor PLAYER_COHORT_SENDED.
    static bool IsFirstLaunch();

    // "Level 7".
    static std::string LevelText(int level);
};

}  // namespace Quorlin::AppSDK::Services
