// The cohort choice over the shipped configuration, and the start-up order of the services initializer.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceLanguage.h"
#include "frame/ConfigurationCheck.h"
#include "frame/GamePrefs.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/QuorlinLocalization.h"
#include "frame/SdkLogger.h"
#include "frame/ServicesInitializer.h"
#include "frame/SettingsAssets.h"
#include "frame/TempContent.h"

namespace frametest {

using namespace Quorlin::AppSDK;
using Quorlin::Casual::SDK::LoseAdsMechanicType;
using Quorlin::Casual::SDK::QuorlinLocalization;

// Checks which cohort becomes active, then the order in which the services start. The first
// fixture reads the shipped settings and feeds their cohorts to the choice, which looks up the
// stored name and falls back to Control when that name is not in the list. The second fixture
// wakes a ServicesInitializer on small settings of its own with two shipped language tables, and
// tells the order of the steps from the positions of their lines in the captured log. Active
// cohort, localization and log switch are static, so both fixtures clean up after themselves.
class ShippedCohortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        Core::GamePrefs::UseInMemory();
        Core::SdkLogger::EnabledLogs = true;
        std::string error;
        auto loaded = LoadQuorlinSettings(SETTINGS_RESOURCE, &error);
        ASSERT_TRUE(loaded) << error;
        settings = *loaded;
        // The tests index the second cohort directly. A fatal failure here keeps the test body
        // from running on a shorter list.
        ASSERT_GE(settings.Cohorts.size(), 2u);
    }
    void TearDown() override {
        QuorlinAbTestManager::ActiveCohort.reset();
        engine::Log::SetConsoleEnabled(true);
    }
    // Returns the name the choice was made from, which need not be the cohort that ends up active:
    // a removed cohort is returned by name while Control is played.
    std::string Choose() { return QuorlinAbTestManager::InitializeCohorts_RemoteGenerating(settings.Cohorts); }
    QuorlinSettings settings;
    engine::LogCapture log;
};

TEST_F(ShippedCohortsTest, StoredSecondCohortBringsItsOwnPresets) {
    const std::string second = settings.Cohorts[1].CohortName;
    Core::GamePrefs::Store().SetString(QuorlinAbTestManager::COHORT_KEY, second);
    EXPECT_EQ(Choose(), second);
    ASSERT_TRUE(QuorlinAbTestManager::ActiveCohort);
    // Indices count from zero, so the second cohort is 1, both here and in the log line checked
    // below.
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortIndex(), 1);
    EXPECT_EQ(QuorlinAbTestManager::ActiveCohort->MainPreset, settings.Cohorts[1].MainPreset);
    // Control uses Skip, so Revive shows that the preset really comes from the second cohort.
    EXPECT_EQ(QuorlinAbTestManager::ActiveCohort->MainPreset->LoseAdsMechanic, LoseAdsMechanicType::Revive);
    EXPECT_TRUE(log.Contains("In save cohort -> " + second));
    EXPECT_TRUE(log.Contains("Active Cohort -> 1 - " + second));
}

TEST_F(ShippedCohortsTest, NoStoredCohortPlaysControlEveryLaunchAndStoresNothing) {
    // Each pass stands for one launch on the same store. The second would choose differently if
    // the first had saved Control.
    for (int launch = 0; launch < 2; ++launch) {
        EXPECT_EQ(Choose(), "");
        EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "Control");
        EXPECT_EQ(QuorlinAbTestManager::ActiveCohort->MainPreset->LoseAdsMechanic, LoseAdsMechanicType::Skip);
        // Playing Control as the fallback does not make the player a member of a cohort.
        EXPECT_FALSE(QuorlinAbTestManager::PlayerInCohort());
    }
    EXPECT_TRUE(log.Contains("Cohort received from remote config -> "));
    EXPECT_TRUE(log.Contains("Received cohort not contains in settings. Run default cohort->  without saving"));
}

TEST_F(ShippedCohortsTest, RemovedCohortFallsBackToControlAndStaysStored) {
    Core::GamePrefs::Store().SetString(QuorlinAbTestManager::COHORT_KEY, "RetiredCohort");
    EXPECT_EQ(Choose(), "RetiredCohort");
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "Control");
    EXPECT_EQ(QuorlinAbTestManager::ActiveCohort->MainPreset, settings.Cohorts[0].MainPreset);
    EXPECT_TRUE(
        log.Contains("[Quorlin] [ERROR] Saved cohort not contains in settings. Run default cohort-> Control "
                     "without saving"));
    // The fallback does not overwrite the stored name, so the player returns to that cohort if the
    // settings list it again.
    EXPECT_EQ(Core::GamePrefs::Store().GetString(QuorlinAbTestManager::COHORT_KEY), "RetiredCohort");
    // Names match exactly: a different letter case is another cohort.
    Core::GamePrefs::Store().SetString(QuorlinAbTestManager::COHORT_KEY, "control");
    Choose();
    EXPECT_TRUE(log.Contains("Saved cohort not contains in settings"));
}

// Gives every test the state of a fresh process: initializer flags reset, localization unloaded
// and preferences in memory. The device is set to German so that a loaded German table can be told
// from the English fallback.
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
        // The test with logging off leaves this static switch off, which would hide framework
        // lines from later tests.
        Core::SdkLogger::EnabledLogs = true;
        engine::Log::SetConsoleEnabled(true);
    }
    // Wakes and starts an initializer reading settings with the given log switch.
    Services::ServicesInitializer* Run(bool logs) {
        content.Write("settings/s.json", std::string(R"({ "LogsIsEnabled": )") + (logs ? "true" : "false") +
                                             R"(, "Cohorts": [ { "CohortName": "Control" } ] })");
        auto* object = engine::GameObject::Create("Services");
        // The object stays inactive while the component is added, so that SettingsAsset is filled
        // in before the component wakes. Activating it first would wake it without the path.
        object->SetActive(false);
        auto* init = object->AddComponent<Services::ServicesInitializer>();
        init->SettingsAsset = "settings/s";
        object->SetActive(true);
        eng.RunFrames(1, 0.02f);
        return init;
    }
    // Gives the position of the first matching line, or npos if there is none. As npos is the
    // largest size_t, a missing line compares as later than any other.
    size_t IndexOf(const std::string& fragment) const {
        for (size_t i = 0; i < log.Entries().size(); ++i)
            if (log.Entries()[i].text.find(fragment) != std::string::npos) return i;
        return std::string::npos;
    }
    TempContent content;
    engine::Engine eng;
    engine::LogCapture log;
};

TEST_F(StartUpTest, LocalizationLoadsAfterTheLogSwitchAndBeforeTheCohortChoice) {
    auto* init = Run(true);
    ASSERT_TRUE(init->ServicesIsInitialized());
    EXPECT_TRUE(QuorlinLocalization::Initialized);
    // The German text shows that the device language was used and not the English fallback.
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText("cleared"), "GESCHAFFT");
    size_t localized = IndexOf("[Quorlin] Quorlin localization loaded. Device lang -> German");
    size_t cohort = IndexOf("[Quorlin] Initialize cohort");
    // These checks must come before the comparisons: if the cohort line were missing, its npos
    // would let the last order check pass.
    ASSERT_NE(localized, std::string::npos);
    ASSERT_NE(cohort, std::string::npos);
    EXPECT_LT(IndexOf("QuorlinSDK Initialization with Miravel"), localized);
    EXPECT_LT(localized, cohort);
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "Control");
}

TEST_F(StartUpTest, LogSwitchOffSilencesTheFrameworkLinesButNotTheFirst) {
    Run(false);
    // This line appears even with logs off, so it is written before the switch from the settings
    // takes effect.
    EXPECT_TRUE(log.Contains("QuorlinSDK Initialization with Miravel"));
    EXPECT_FALSE(log.Contains("Quorlin localization loaded"));
    EXPECT_FALSE(log.Contains("Initialize cohort"));
    // Only the messages are silenced; the localization itself has still been loaded.
    EXPECT_TRUE(QuorlinLocalization::Initialized);
    EXPECT_TRUE(log.Contains("Active Cohort -> 0 - Control"));  // written to the engine log always
}

}  // namespace frametest
