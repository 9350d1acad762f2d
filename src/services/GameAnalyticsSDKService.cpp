/*
 * Records each analytics call as a note in SdkCallRecorder and gives callers fixed results where
 * they expect something back. The three ad reports share AdArgs, so their notes have the same keys
 * and differ only in the name. No call depends on an earlier one, not even on Initialize.
 */
#include "services/GameAnalyticsSDKService.h"

#include "services/SdkCallRecorder.h"
#include "services/ServicesEnumTexts.h"

namespace Quorlin::AppSDK::Services {

void GameAnalyticsSDKService::SendStartLevel(const std::string& level) {
    SdkCallRecorder::Note("GameAnalyticsSDKService.SendStartLevel", {{"level", level}});
}

void GameAnalyticsSDKService::SendFinishLevel(const std::string& level, int score, bool success,
                                              const std::string& reason) {
    SdkCallRecorder::Note("GameAnalyticsSDKService.SendFinishLevel",
                          {{"level", level}, {"score", score}, {"success", success}, {"reason", reason}});
}

std::string GameAnalyticsSDKService::GetRemoteConfigsValueAsString(const std::string& key,
                                                                   const std::string& defaultValue) {
    (void)key;
    (void)defaultValue;
    // Both arguments are ignored, so a caller passing the default "5" still gets the empty text
    // and has to fall back to its own default.
    return "";
}

// The callback is dropped without being run, so nothing that must happen may wait for it.
void GameAnalyticsSDKService::Initialize(std::function<void()> remoteConfigCallback) {
    (void)remoteConfigCallback;
    SdkCallRecorder::Note("GameAnalyticsSDKService.Initialize");
}

void GameAnalyticsSDKService::SendPlayerCohortToAnalytics(const std::string& cohort) {
    SdkCallRecorder::Note("GameAnalyticsSDKService.SendPlayerCohortToAnalytics", {{"cohort", cohort}});
}

void GameAnalyticsSDKService::SetConsent(bool consent) {
    SdkCallRecorder::Note("GameAnalyticsSDKService.SetConsent", {{"consent", consent}});
}

namespace {
// The enums are stored as text through ToString, which keeps the notes readable and independent of
// the enums' numeric values. A key changed here changes in the show, click and failed notes alike.
engine::Value::Object AdArgs(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk) {
    return {{"adsType", ToString(adsType)}, {"placement", ToString(placement)}, {"adsSdk", adsSdk}};
}
}  // namespace

void GameAnalyticsSDKService::AdShow(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk) {
    SdkCallRecorder::Note("GameAnalyticsSDKService.AdShow", AdArgs(adsType, placement, adsSdk));
}

void GameAnalyticsSDKService::AdClick(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk) {
    SdkCallRecorder::Note("GameAnalyticsSDKService.AdClick", AdArgs(adsType, placement, adsSdk));
}

void GameAnalyticsSDKService::AdFailed(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk) {
    SdkCallRecorder::Note("GameAnalyticsSDKService.AdFailed", AdArgs(adsType, placement, adsSdk));
}

}  // namespace Quorlin::AppSDK::Services
