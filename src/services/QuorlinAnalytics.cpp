/*
 * Turns a level start or finish into one call per SDK wrapper. The level text is built once, so
 * the first four wrappers receive the same string, while the app-metrics wrapper takes the
 * LevelInfo record instead. Skin unlocks go to app-metrics alone, and the consent, cohort and
 * ad-show entry points do nothing.
 */
#include "services/QuorlinAnalytics.h"

#include "frame/GamePrefs.h"
#include "services/DevToDevWrapper.h"
#include "services/GameAnalyticsSDKService.h"
#include "services/HalvaneWrapper.h"
#include "services/MiravelWrapper.h"
#include "services/SdkCallRecorder.h"
#include "services/YandexAppMetricaService.h"

namespace Quorlin::AppSDK::Services {

std::string QuorlinAnalytics::LevelText(int level) { return "Level " + std::to_string(level); }

void QuorlinAnalytics::SendPlayerCohortToAnalytics() {}
void QuorlinAnalytics::SendToAnalytics(const std::string& cohort) { (void)cohort; }
void QuorlinAnalytics::AcceptGDPR() {}
void QuorlinAnalytics::WithdrawGDPR() {}

// The calls run one after another with no catch between them, so an exception from one wrapper
// would keep the report from those after it.
void QuorlinAnalytics::StartLevel(int level, const LevelInfo& levelInfo) {
    const std::string text = LevelText(level);
    HalvaneWrapper::OnGameStarted(text);
    MiravelWrapper::OnGameStarted(text);
    GameAnalyticsSDKService::SendStartLevel(text);
    DevToDevWrapper::StartLevel(text);
    YandexAppMetricaService::SendStartLevel(levelInfo);
}

void QuorlinAnalytics::EndLevel(int level, int score, int time, int progress, LevelResult levelResult,
                                const LevelInfo& levelInfo, const std::string& reason) {
    const std::string text = LevelText(level);
    // Every result other than win becomes false here; only the app-metrics call receives the full
    // levelResult, along with time and progress.
    const bool success = levelResult == LevelResult::win;
    HalvaneWrapper::OnGameFinished(success, score, text);
    MiravelWrapper::OnGameFinished(success, score, text);
    GameAnalyticsSDKService::SendFinishLevel(text, score, success, reason);
    DevToDevWrapper::EndLevel(text, success);
    YandexAppMetricaService::SendFinishLevel(levelInfo, levelResult, time, progress);
}

void QuorlinAnalytics::SkinUnlock(const SkinInfo& skinInfo) { YandexAppMetricaService::SendSkinUnlock(skinInfo); }

void QuorlinAnalytics::AdShow(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk) {
    (void)adsType;
    (void)placement;
    (void)adsSdk;
}

// Either key alone makes the answer false. This only reads the store, so asking does not use up
// the first launch.
bool QuorlinAnalytics::IsFirstLaunch() {
    engine::PrefsStore& store = Core::GamePrefs::Store();
    return !store.HasKey(AppSDK::Core::GamePrefs::LEVEL_KEY) && !store.HasKey(PLAYER_COHORT_SENDED);
}

}  // namespace Quorlin::AppSDK::Services
