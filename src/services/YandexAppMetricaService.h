#pragma once
// The app-metrics SDK's wrapper: level, skin, A/B group and ad-event reports. The SDK is not part of
// this build: every report does nothing; subscribing to the ad events is real, so ad events reach it.
#include <exception>
#include <string>

#include "engine/core/Value.h"
#include "services/AbTestActionType.h"
#include "services/AdsEventParams.h"
#include "services/LevelInfo.h"
#include "services/LevelResult.h"
#include "services/SkinInfo.h"

namespace Quorlin::AppSDK::Services {

class YandexAppMetricaService {
public:
    YandexAppMetricaService() = delete;

    static void SetConsent(bool consent);
    static void LogException(const std::exception& exception);
    static void SendStartLevel(const LevelInfo& levelInfo);
    static void SendFinishLevel(const LevelInfo& levelInfo, LevelResult levelResult, int time, int progress);
    static void SendCustomEvent(const std::string& eventName, const engine::Value::Object& fields,
                                bool sendEventsBuffer);
    // Adds this wrapper's listeners to the facade's three ad events, once per run.
    static void SubscribeObAdsEvents();
    static void OnAdsAvailableEvent(const Ads::AdsEventParams& params);
    static void OnAdsStartedEvent(const Ads::AdsEventParams& params);
    static void OnAdsWatchEvent(const Ads::AdsEventParams& params);
    static void SendABTest(GameAnalytics::AbTestActionType action, const std::string& cohort);
    static void SendSkinUnlock(const SkinInfo& skinInfo);

    static bool Subscribed() { return _subscribed; }
    // Forgets the subscription, for a facade whose events were emptied (a fresh run in tests).
    static void ResetSubscription() { _subscribed = false; }

private:
    static inline bool _subscribed = false;
};

}  // namespace Quorlin::AppSDK::Services
