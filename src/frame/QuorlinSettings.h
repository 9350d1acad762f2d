#pragma once
// The application-wide services settings asset: switches, frame rate and the A/B cohorts.
#include <string>
#include <vector>

#include "frame/ApplovinMaxSettings.h"
#include "frame/CohortData.h"

namespace Quorlin::AppSDK {

struct QuorlinSettings {
    std::string ProjectName = "Base Project";
    std::string CompanyName = "Quorlin";
    std::string PrivacyURL = "https://quorlin.example/privacy";
    bool LogsIsEnabled = false;  // copied into SdkLogger::EnabledLogs at start-up
    bool GdprEnabled = false;
    std::string IosAppId;
    bool IosBitcodeEnabled = false;
    bool OverrideTargetFrameRateIos = true;
    int TargetFrameRateIos = 60;
    bool OverrideTargetFrameRateAndroid = false;  // when true start-up sets the target frame rate
    int TargetFrameRateAndroid = 60;
    bool PreloaderSceneEnabled = false;
    std::string PreloaderScenePath = "preloader";
    std::string MainScenePath = "main_scene";
    float PercentPerCohort = 0.25f;
    std::vector<CohortData> Cohorts;  // index 0 is the control cohort
    // The publisher's service integration keys are not part of this build; nothing reads them.
    float BannerRetryFrequency = 0.0f;
    float InterstitialRetryFrequency = 0.0f;
    bool FakeEditorAdsEnabled = false;
    bool Ios14Compatible = false;
    // The one ad-mediation service whose settings the asset carries. The record's SDK key is a
    // credential: it stays in the settings and goes to the SDK only.
    bool ApplovinMaxEnabled = false;
    Services::Ads::ApplovinMaxSettings ApplovinMaxSettings;

    // Authoring-time validation of the cohort list; reports to the engine's log, never stops anything.
    // Returns the number of errors found; each error line is also appended to `errors` when given.
    int CheckingSettings(std::vector<std::string>* errors = nullptr) const;
};

}  // namespace Quorlin::AppSDK
