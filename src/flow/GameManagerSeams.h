#pragma once
// The points where GameManager reaches outside the flow, gathered so that a test (or a headless tool)
// can run whole levels without level content, ad providers, analytics or the real clock. Each empty
// member means "use the real service".
#include <functional>
#include <string>

#include "frame/LocalDateTime.h"
#include "services/AdsPlacement.h"
#include "services/LevelInfo.h"
#include "services/LevelResult.h"

namespace engine {
class GameObject;
}

namespace Quorlin::Casual::SDK {

struct LevelEndReport {
    int Level = 0;
    int Score = 0;
    int Time = 0;      // whole seconds since the level's start report
    int Progress = 0;  // percent
    AppSDK::Services::LevelResult Result = AppSDK::Services::LevelResult::win;
    AppSDK::Services::LevelInfo Info;
    std::string Reason;
};

struct GameManagerSeams {
    // Builds the root object of level template `index` in the active scene (it should carry a
    // LevelController). Default: the level list of the active cohort.
    std::function<engine::GameObject*(int index)> InstantiateLevelRoot;
    // The local wall clock (daily reward). Default: LocalDateTime::Now.
    std::function<LocalDateTime()> LocalNow;
    // Whether a rewarded ad is ready. Default: QuorlinAdsManager::RewardedAdsIsAvailable.
    std::function<bool()> RewardedAdsIsAvailable;
    // The prize machine's and the ads chests' rewarded ads. Default: QuorlinAdsManager::ShowRewarded.
    std::function<void(std::function<void()> onRewarded, AppSDK::Services::Ads::AdsPlacement placement)> ShowRewarded;
    // Shows the rate-app window. Default: GuiController::ShowHideRateApp(true).
    std::function<void()> ShowRateApp;
    // Level reports. Default: QuorlinAnalytics::StartLevel / EndLevel.
    std::function<void(int level, const AppSDK::Services::LevelInfo& info)> StartLevelReport;
    std::function<void(const LevelEndReport& report)> EndLevelReport;
};

}  // namespace Quorlin::Casual::SDK
