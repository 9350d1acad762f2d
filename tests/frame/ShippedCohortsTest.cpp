// The cohort choice over the shipped configuration, and the start-up of the services initializer: its
// order, its frame-rate override and the loading screen's bar.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceLanguage.h"
#include "engine/ui/UiImage.h"
#include "frame/ConfigurationCheck.h"
#include "frame/GamePrefs.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/QuorlinLocalization.h"
#include "frame/SceneLoaderCanvas.h"
#include "frame/SdkLogger.h"
#include "frame/ServicesInitializer.h"
#include "frame/SettingsAssets.h"
#include "frame/TempContent.h"

namespace frametest {

using namespace Quorlin::AppSDK;
using Quorlin::Casual::SDK::LoseAdsMechanicType;
using Quorlin::Casual::SDK::QuorlinLocalization;

// Runs the cohort choice over the shipped settings. A test stores a cohort name in the in-memory
// preferences or leaves it out, calls Choose, then checks the static ActiveCohort and the captured
// log lines. Choose returns the name that was asked for, which may differ from the cohort played:
// a stored name the settings lack comes back unchanged while Control runs.
class ShippedCohortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        // Keeps stored preferences of the machine out of the test; the case without a stored
        // cohort depends on starting with no cohort key.
        Core::GamePrefs::UseInMemory();
        Core::SdkLogger::EnabledLogs = true;
        std::string error;
        auto loaded = LoadQuorlinSettings(SETTINGS_RESOURCE, &error);
        ASSERT_TRUE(loaded) << error;
        // A copy, since loaded ends with this method while the tests go on reading settings.
        settings = *loaded;
        ASSERT_GE(settings.Cohorts.size(), 2u);
    }
    void TearDown() override {
        // ActiveCohort is static and would otherwise carry this test's cohort into the next one.
        QuorlinAbTestManager::ActiveCohort.reset();
        engine::Log::SetConsoleEnabled(true);
    }
    std::string Choose() { return QuorlinAbTestManager::InitializeCohorts_RemoteGenerating(settings.Cohorts); }
    QuorlinSettings settings;
    engine::LogCapture log;
};

TEST_F(ShippedCohortsTest, StoredSecondCohortBringsItsOwnPresets) {
    // Taken from the settings, not spelled out, so the test survives a renamed cohort. The index 1
    // expected below still depends on its place in the list.
    const std::string second = settings.Cohorts[1].CohortName;
    Core::GamePrefs::Store().SetString(QuorlinAbTestManager::COHORT_KEY, second);
    EXPECT_EQ(Choose(), second);
    ASSERT_TRUE(QuorlinAbTestManager::ActiveCohort);
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortIndex(), 1);
    EXPECT_EQ(QuorlinAbTestManager::ActiveCohort->MainPreset, settings.Cohorts[1].MainPreset);
    EXPECT_EQ(QuorlinAbTestManager::ActiveCohort->MainPreset->LoseAdsMechanic, LoseAdsMechanicType::Revive);
    EXPECT_TRUE(log.Contains("In save cohort -> " + second));
    EXPECT_TRUE(log.Contains("Active Cohort -> 1 - " + second));
}

TEST_F(ShippedCohortsTest, NoStoredCohortPlaysControlEveryLaunchAndStoresNothing) {
    // The second pass shows that nothing was stored: had the first one saved Control, Choose would
    // return that name instead of an empty one.
    for (int launch = 0; launch < 2; ++launch) {
        EXPECT_EQ(Choose(), "");
        EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "Control");
        EXPECT_EQ(QuorlinAbTestManager::ActiveCohort->MainPreset->LoseAdsMechanic, LoseAdsMechanicType::Skip);
        EXPECT_FALSE(QuorlinAbTestManager::PlayerInCohort());
    }
    EXPECT_TRUE(log.Contains("Cohort received from remote config -> "));
    // The cohort it runs is the control one, named as such (not the empty name the remote offered).
    EXPECT_TRUE(log.Contains("Received cohort not contains in settings. Run default cohort-> Control without saving"));
}

TEST_F(ShippedCohortsTest, RemovedCohortFallsBackToControlAndStaysStored) {
    Core::GamePrefs::Store().SetString(QuorlinAbTestManager::COHORT_KEY, "RetiredCohort");
    EXPECT_EQ(Choose(), "RetiredCohort");
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "Control");
    EXPECT_EQ(QuorlinAbTestManager::ActiveCohort->MainPreset, settings.Cohorts[0].MainPreset);
    EXPECT_TRUE(
        log.Contains("[Quorlin] [ERROR] Saved cohort not contains in settings. Run default cohort-> Control "
                     "without saving"));
    // Control is played but not written over the stored name, so the next launch starts from
    // RetiredCohort again.
    EXPECT_EQ(Core::GamePrefs::Store().GetString(QuorlinAbTestManager::COHORT_KEY), "RetiredCohort");
    // Names match exactly: a different letter case is another cohort.
    Core::GamePrefs::Store().SetString(QuorlinAbTestManager::COHORT_KEY, "control");
    Choose();
    EXPECT_TRUE(log.Contains("Saved cohort not contains in settings"));
}

// Starts a real initializer against a temporary content folder that holds two localization tables
// and the settings a test writes. Device language, preferences and static flags outlive the
// engine, so set-up brings them to known values first. The outcome is then read from the log, the
// static state and the engine.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        Core::GamePrefs::UseInMemory();
        Services::ServicesInitializer::ResetProcessFlags();
        QuorlinLocalization::Reset();
        content.CopyShipped("localization/localization_english.json");
        content.CopyShipped("localization/localization_german.json");
        engine::DeviceLanguage::SetOverride(std::vector<std::string>{"de_DE"});
    }
    void TearDown() override {
        QuorlinLocalization::Reset();
        engine::DeviceLanguage::SetOverride(std::nullopt);
        QuorlinAbTestManager::ActiveCohort.reset();
        Core::SdkLogger::EnabledLogs = true;
        engine::Log::SetConsoleEnabled(true);
    }
    // Wakes and starts an initializer reading settings with the given log switch.
    Services::ServicesInitializer* Run(bool logs) {
        // The cohort names no presets, so the folder needs no preset files.
        content.Write("settings/s.json", std::string(R"({ "LogsIsEnabled": )") + (logs ? "true" : "false") +
                                             R"(, "Cohorts": [ { "CohortName": "Control" } ] })");
        auto* object = engine::GameObject::Create("Services");
        // An active object would wake the component as soon as it is added, before SettingsAsset
        // is set. Inactive first, then the path, then active: in that order the initializer wakes
        // with the right file.
        object->SetActive(false);
        auto* init = object->AddComponent<Services::ServicesInitializer>();
        init->SettingsAsset = "settings/s";
        object->SetActive(true);
        eng.RunFrames(1, 0.02f);
        return init;
    }
    // Position of the first entry that contains the fragment, or npos, which as the largest size_t
    // compares as later than a real position.
    size_t IndexOf(const std::string& fragment) const {
        for (size_t i = 0; i < log.Entries().size(); ++i)
            if (log.Entries()[i].text.find(fragment) != std::string::npos) return i;
        return std::string::npos;
    }
    // Members are built in this order and destroyed in reverse: the content root is in place
    // before the engine exists, and the folder is removed after log and engine are gone.
    TempContent content;
    engine::Engine eng;
    engine::LogCapture log;
};

TEST_F(StartUpTest, LocalizationLoadsAfterTheLogSwitchAndBeforeTheCohortChoice) {
    auto* init = Run(true);
    ASSERT_TRUE(init->ServicesIsInitialized());
    EXPECT_TRUE(QuorlinLocalization::Initialized);
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText("cleared"), "GESCHAFFT");
    size_t localized = IndexOf("[Quorlin] Quorlin localization loaded. Device lang -> German");
    size_t cohort = IndexOf("[Quorlin] Initialize cohort");
    ASSERT_NE(localized, std::string::npos);
    // Were this line missing, cohort would be npos and the check that localized comes before it
    // would pass for nothing.
    ASSERT_NE(cohort, std::string::npos);
    EXPECT_LT(IndexOf("QuorlinSDK Initialization with Miravel"), localized);
    EXPECT_LT(localized, cohort);
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "Control");
}

TEST_F(StartUpTest, LogSwitchOffSilencesTheFrameworkLinesButNotTheFirst) {
    Run(false);
    EXPECT_TRUE(log.Contains("QuorlinSDK Initialization with Miravel"));
    EXPECT_FALSE(log.Contains("Quorlin localization loaded"));
    EXPECT_FALSE(log.Contains("Initialize cohort"));
    // Silent does not mean skipped: localization was loaded though its log line was not written.
    EXPECT_TRUE(QuorlinLocalization::Initialized);
    EXPECT_TRUE(log.Contains("Active Cohort -> 0 - Control"));  // written to the engine log always
}

// The initializer's override sets the engine's target frame rate; without it the rate is left as it
// was, though the settings hold 60.
TEST_F(StartUpTest, TheFrameRateIsSetOnlyWhenTheOverrideIsOn) {
    for (bool overrideOn : {false, true}) {
        SCOPED_TRACE(overrideOn);
        content.Write("settings/rate.json", std::string(R"({ "OverrideTargetFrameRateAndroid": )") +
                                                (overrideOn ? "true" : "false") +
                                                R"(, "TargetFrameRateAndroid": 60, "PreloaderSceneEnabled": false })");
        // Must differ from 60, or a kept rate and an overridden one would look the same.
        eng.Time().targetFrameRate = 45;  // what the platform runs at before the settings are read
        auto* object = engine::GameObject::Create("Services");
        object->SetActive(false);
        auto* init = object->AddComponent<Services::ServicesInitializer>();
        init->SettingsAsset = "settings/rate";
        object->SetActive(true);  // wakes
        ASSERT_EQ(init->Settings().TargetFrameRateAndroid, 60);
        // Checked before a frame has run, so waking alone must set the rate.
        EXPECT_EQ(eng.Time().targetFrameRate, overrideOn ? 60 : 45);
        engine::GameObject::Destroy(object);
        eng.RunFrames(1, 0.02f);
    }
}

// Every frame the loading screen's bar shows the load's progress, and exactly 1 once the load is done,
// whatever progress it reported last.
TEST_F(StartUpTest, TheLoaderBarFollowsTheLoadAndReadsExactlyOneWhenItIsDone) {
    Quorlin::Casual::SDK::RegisterGameTypes();  // the bar's image and its fill setter
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::UiImage>();
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<SceneLoaderCanvas>();
    loader->ProgressBar = engine::Ref<engine::GameObject>(&bar->gameObject());
    eng.RunFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(loader->ProgressFill(), 0.0f) << "nothing before loading starts";

    auto load = std::make_shared<engine::SceneLoadOperation>();
    // The test keeps its own share of the operation, so it can play the scene load by changing
    // progress and isDone between frames.
    loader->LoadingOperation = load;
    load->progress = 0.4f;
    eng.RunFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(loader->ProgressFill(), 0.4f);
    EXPECT_FLOAT_EQ(bar->FillAmount, 0.4f);
    // isDone has to win over the reported progress: 0.9, 0.0 and 0.37 must each give 1. The
    // comparison is exact here, unlike the tolerant one above, because a bar at nearly 1 is not
    // enough.
    for (float last : {0.9f, 0.0f, 0.37f}) {
        SCOPED_TRACE(last);
        load->progress = last;
        load->isDone = true;
        eng.RunFrames(1, 0.02f);
        EXPECT_EQ(loader->ProgressFill(), 1.0f);
        EXPECT_EQ(bar->FillAmount, 1.0f);
    }
}

}  // namespace frametest
