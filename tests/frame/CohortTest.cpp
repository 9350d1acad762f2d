// The cohort choice and the settings validation.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "frame/GamePrefs.h"
#include "frame/GooglePlayABTestManager.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/QuorlinSettings.h"

namespace frametest {

using namespace Quorlin::AppSDK;

// Checks which cohort a player gets from the stored preferences, and which mistakes the settings
// validation counts. The tests write the "cohort" key, run the initialisation on the three cohorts
// built in SetUp, then compare the returned name, the active cohort and the captured log. The
// returned name is what the store holds, while the active cohort is what is played, so the two can
// differ.
class CohortTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // Comes before any test writes a key, so those writes go to memory.
        Core::GamePrefs::UseInMemory();
        for (auto [name, index] : std::vector<std::pair<const char*, int>>{{"Control", 0}, {"B", 1}, {"C", 2}}) {
            CohortData c;
            c.CohortName = name;
            c.CohortIndex = index;
            cohorts.push_back(c);
        }
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    std::vector<CohortData> cohorts;
    engine::LogCapture log;
};

TEST_F(CohortTest, StoredCohortIsHonoured) {
    Core::GamePrefs::Store().SetString("cohort", "B");
    EXPECT_EQ(QuorlinAbTestManager::InitializeCohorts_RemoteGenerating(cohorts), "B");
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "B");
    EXPECT_TRUE(log.Contains("Player already in cohort -> B"));
    EXPECT_TRUE(log.Contains("Active Cohort -> 1 - B"));
}

TEST_F(CohortTest, RemovedStoredCohortFallsBackWithoutTouchingTheStore) {
    Core::GamePrefs::Store().SetString("cohort", "Gone");
    // The stored name comes back although no cohort bears it; only the active cohort falls back to
    // index 0.
    EXPECT_EQ(QuorlinAbTestManager::InitializeCohorts_RemoteGenerating(cohorts), "Gone");
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortIndex(), 0);
    EXPECT_TRUE(log.Contains("Saved cohort not contains in settings. Run default cohort-> Control without saving"));
    EXPECT_EQ(Core::GamePrefs::Store().GetString("cohort", ""), "Gone");
}

TEST_F(CohortTest, NoStoredCohortPlaysControlAndStoresNothing) {
    // The second round shows that the first stored nothing: a saved choice would come back as a
    // name instead of "".
    for (int launch = 0; launch < 2; ++launch) {
        EXPECT_EQ(QuorlinAbTestManager::InitializeCohorts_RemoteGenerating(cohorts), "");
        EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "Control");
        EXPECT_FALSE(QuorlinAbTestManager::PlayerInCohort());
    }
    EXPECT_TRUE(log.Contains("Cohort not setup. Try get cohort for player"));
}

TEST_F(CohortTest, SettingsValidation) {
    QuorlinSettings settings;
    // Default settings hold no cohorts, which counts as one error.
    EXPECT_EQ(settings.CheckingSettings(), 1);
    EXPECT_TRUE(log.Contains("[CRITICAL_ERROR] Cohort must be setup at least 1 element"));

    log.Clear();
    settings.Cohorts = {cohorts[0], cohorts[1]};
    // Lower case and a suffix do not hide the name: it still counts as a second Control.
    settings.Cohorts[1].CohortName = "control_2";
    EXPECT_EQ(settings.CheckingSettings(), 1);
    EXPECT_EQ(log.Count("'Control' must be only one"), 1);

    log.Clear();
    // Each of the three equal names reports its duplicates, and the first is not Control: 3 + 1 =
    // 4 errors.
    settings.Cohorts = {cohorts[1], cohorts[1], cohorts[1]};
    for (auto& c : settings.Cohorts) c.CohortName = "A";
    EXPECT_EQ(settings.CheckingSettings(), 4);
    EXPECT_EQ(log.Count("A contains duplicates 3"), 3);
    EXPECT_TRUE(log.Contains("Cohort[0] must be contains 'Control'"));
    EXPECT_TRUE(log.Contains("Checking done! Errors: 4"));
}

TEST_F(CohortTest, StaleStoreSideTestCohortIsRemovedAndReportedOnce) {
    std::vector<std::string> reports;
    // The callback is static and captures the local reports by reference, so it is cleared before
    // the test ends.
    GooglePlayABTestManager::ReportAbTestRemoval = [&](const std::string& v) { reports.push_back(v); };
    GooglePlayABTestManager::Reset();
    GooglePlayABTestManager::InitializeABTest();
    EXPECT_TRUE(log.Contains("GP key not exist"));
    EXPECT_TRUE(reports.empty());

    Core::GamePrefs::Store().SetString("gp_ab_cohort", "test_1:simple");
    // The second call finds the key, removes it and passes its old value to the callback once.
    GooglePlayABTestManager::InitializeABTest();
    EXPECT_TRUE(log.Contains("GP key exist test_1:simple. Need remove"));
    EXPECT_FALSE(Core::GamePrefs::Store().HasKey("gp_ab_cohort"));
    EXPECT_EQ(reports, std::vector<std::string>{"test_1:simple"});
    EXPECT_FALSE(GooglePlayABTestManager::PlayerInCohort());
    GooglePlayABTestManager::ReportAbTestRemoval = nullptr;
}

}  // namespace frametest
