/*
 * Turns each report into one SdkCallRecorder note, named after the method and carrying its
 * arguments as named fields. Level, skin and ad records are expanded through their own field
 * getters, and enums go in as text. Ad events arrive by another path: SubscribeObAdsEvents adds
 * three static listeners to QuorlinAdsManager, which then calls them with the event's parameters.
 * The subscription flag is the only state kept here.
 */
#include "services/YandexAppMetricaService.h"

#include "services/QuorlinAdsManager.h"
#include "services/SdkCallRecorder.h"
#include "services/ServicesEnumTexts.h"

namespace Quorlin::AppSDK::Services {

void YandexAppMetricaService::SetConsent(bool consent) {
    SdkCallRecorder::Note("YandexAppMetricaService.SetConsent", {{"consent", consent}});
}

// Only the what() text is kept; the exception's type is not recorded.
void YandexAppMetricaService::LogException(const std::exception& exception) {
    SdkCallRecorder::Note("YandexAppMetricaService.LogException", {{"exception", exception.what()}});
}

void YandexAppMetricaService::SendStartLevel(const LevelInfo& levelInfo) {
    SdkCallRecorder::Note("YandexAppMetricaService.SendStartLevel", {{"levelInfo", levelInfo.GetStartFields()}});
}

// Takes the level's finish fields, where SendStartLevel takes the start fields. The result goes in
// as text, such as "win" or "leave", while time and progress are passed on unchanged.
void YandexAppMetricaService::SendFinishLevel(const LevelInfo& levelInfo, LevelResult levelResult, int time,
                                              int progress) {
    SdkCallRecorder::Note("YandexAppMetricaService.SendFinishLevel", {{"levelInfo", levelInfo.GetFinishFields()},
                                                                      {"levelResult", ToString(levelResult)},
                                                                      {"time", time},
                                                                      {"progress", progress}});
}

// The caller's fields stay nested under "fields", so a key such as "eventName" inside them cannot
// clash with the note's own keys.
void YandexAppMetricaService::SendCustomEvent(const std::string& eventName, const engine::Value::Object& fields,
                                              bool sendEventsBuffer) {
    SdkCallRecorder::Note("YandexAppMetricaService.SendCustomEvent",
                          {{"eventName", eventName}, {"fields", fields}, {"sendEventsBuffer", sendEventsBuffer}});
}

void YandexAppMetricaService::SubscribeObAdsEvents() {
    // Noted before the guard, so repeated calls are visible even though they add no listeners.
    SdkCallRecorder::Note("YandexAppMetricaService.SubscribeObAdsEvents");
    if (_subscribed) return;
    // Without this flag a second call would add the listeners again, and each ad event would be
    // noted twice. The same happens if ResetSubscription is called while the old listeners are
    // still attached.
    _subscribed = true;
    using Ads::QuorlinAdsManager;
    QuorlinAdsManager::OnAdsAvailable.AddListener(&YandexAppMetricaService::OnAdsAvailableEvent);
    QuorlinAdsManager::OnAdsStarted.AddListener(&YandexAppMetricaService::OnAdsStartedEvent);
    QuorlinAdsManager::OnAdsWatch.AddListener(&YandexAppMetricaService::OnAdsWatchEvent);
}

void YandexAppMetricaService::OnAdsAvailableEvent(const Ads::AdsEventParams& params) {
    SdkCallRecorder::Note("YandexAppMetricaService.OnAdsAvailableEvent", {{"params", params.GetFields()}});
}
void YandexAppMetricaService::OnAdsStartedEvent(const Ads::AdsEventParams& params) {
    SdkCallRecorder::Note("YandexAppMetricaService.OnAdsStartedEvent", {{"params", params.GetFields()}});
}
void YandexAppMetricaService::OnAdsWatchEvent(const Ads::AdsEventParams& params) {
    SdkCallRecorder::Note("YandexAppMetricaService.OnAdsWatchEvent", {{"params", params.GetFields()}});
}

// The action is sent as "add" or "remove", the cohort name unchanged.
void YandexAppMetricaService::SendABTest(GameAnalytics::AbTestActionType action, const std::string& cohort) {
    SdkCallRecorder::Note("YandexAppMetricaService.SendABTest", {{"action", ToString(action)}, {"cohort", cohort}});
}

void YandexAppMetricaService::SendSkinUnlock(const SkinInfo& skinInfo) {
    SdkCallRecorder::Note("YandexAppMetricaService.SendSkinUnlock", {{"skinInfo", skinInfo.GetFields()}});
}

}  // namespace Quorlin::AppSDK::Services
