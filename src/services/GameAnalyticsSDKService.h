#pragma once
// The game-analytics SDK's wrapper. The SDK is not part of this build: every operation does nothing.
#include <functional>
#include <string>

#include "services/AdsPlacement.h"
#include "services/AdsType.h"

namespace Quorlin::AppSDK::Services {

class GameAnalyticsSDKService {
public:
    GameAnalyticsSDKService() = delete;

    static inline const std::string GA_OBJECT_NAME = "GameAnalytics";

    static void SendStartLevel(const std::string& level);
    static void SendFinishLevel(const std::string& level, int score, bool success, const std::string& reason);
    // The empty text, not the default: without the SDK there is no remote value, and callers tell
    // "no remote configuration" from "remote says default" by it.
    static std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);
    static void Initialize(std::function<void()> remoteConfigCallback);
    static void SendPlayerCohortToAnalytics(const std::string& cohort);
    static void SetConsent(bool consent);
    static void AdShow(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);
    static void AdClick(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);
    static void AdFailed(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);

private:
    static inline bool _gameAnalyticsSdkIsInit = false;
    static inline bool _needSendCustomGDPREventAfterInit = false;
};

}  // namespace Quorlin::AppSDK::Services
