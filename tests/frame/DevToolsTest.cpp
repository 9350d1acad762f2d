// The developer panel and the frame-time overlay in-process, on the shipped panel template: what the
// panel lists and stores, and the overlay's smoothing and text.
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "frame/FrameRateCounterComponent.h"
#include "frame/GamePrefs.h"
#include "frame/GameSystems.h"
#include "frame/QUORLIN_DEV_CANVAS.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/SettingsAssets.h"

namespace {

using Quorlin::AppSDK::QuorlinAbTestManager;
using Quorlin::AppSDK::Core::GamePrefs;
using Quorlin::AppSDK::Dev::FrameRateCounterComponent;
using Quorlin::Casual::SDK::QUORLIN_DEV_CANVAS;

// Runs the developer panel inside a real engine and calls its GUI actions directly, without
// pointer input. The actions read the panel's text fields and drop-down and write to an in-memory
// GamePrefs store, so the tests compare stored keys and captured log lines. The cohort test goes
// on to run the cohort choice on what the panel stored, as a launch would. The overlay test drives
// frames of a fixed length and repeats the smoothing by hand.
class DevToolsTest : public ::testing::Test {
protected:
    // The game types are registered before the panel is created, because its template names them.
    // The 960 pixel screen height set here is also the one behind the font size expected in the
    // overlay test.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        Quorlin::Casual::SDK::RegisterGameTypes();
        GamePrefs::UseInMemory();
        e.Input().SetScreenSize(540, 960);
        Quorlin::AppSDK::InstallGameSystems(e);
        panel = QUORLIN_DEV_CANVAS::Create();
        ASSERT_NE(panel, nullptr);
        e.Frame(0.02f);
    }
    // The active cohort and the console switch are static and would otherwise leak into later
    // tests.
    void TearDown() override {
        QuorlinAbTestManager::ActiveCohort.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    engine::Engine e;
    QUORLIN_DEV_CANVAS* panel = nullptr;
    engine::LogCapture log;
};

TEST_F(DevToolsTest, OpeningListsTheSettingsCohortsAndTheLevelToBePlayed) {
    GamePrefs::Store().SetInt("clevel", 12);
    panel->Toggle_GUIAction();
    ASSERT_TRUE(panel->Panel->activeSelf());
    EXPECT_EQ(panel->_currentLevel->Text, "Level 12") << "before the main scene: the stored level";
    EXPECT_EQ(panel->_dropdownCohorts->Options, (std::vector<std::string>{"Control", "RushEconomy", "GentleFeedback"}));
    panel->Toggle_GUIAction();
    panel->Toggle_GUIAction();
    EXPECT_EQ(panel->_dropdownCohorts->Options.size(), 3u) << "reopening lists them afresh, not twice";
}

TEST_F(DevToolsTest, ACohortNotInTheSettingsIsStoredAndTheNextLaunchPlaysControl) {
    panel->Toggle_GUIAction();
    panel->ApplyCohort_GUIAction();
    EXPECT_EQ(log.Count("Invalid cohort name"), 1);
    EXPECT_FALSE(GamePrefs::Store().HasKey("cohort"));

    // Applying does not check the name against the settings: an unknown one is stored as typed,
    // and the fallback happens only when cohorts are initialized.
    panel->_cohort->SetText("NoSuchCohort");
    panel->ApplyCohort_GUIAction();
    EXPECT_EQ(GamePrefs::Store().GetString("cohort", ""), "NoSuchCohort");

    std::string error;
    auto settings = Quorlin::AppSDK::LoadQuorlinSettings(QUORLIN_DEV_CANVAS::SETTINGS_RESOURCE, &error);
    ASSERT_TRUE(settings) << error;
    QuorlinAbTestManager::InitializeCohorts_RemoteGenerating(settings->Cohorts);
    EXPECT_EQ(QuorlinAbTestManager::GetActiveCohortName(), "Control");
    EXPECT_TRUE(log.Contains("Saved cohort not contains in settings. Run default cohort-> Control without saving"));

    panel->_dropdownCohorts->ClearOptions();
    panel->ApplyCohort_V2_GUIAction();
    // The capture has not been cleared, so this counts the refusal at the start of the test plus
    // the one just made.
    EXPECT_EQ(log.Count("Invalid cohort name"), 2) << "an empty drop-down has no cohort to apply";
    EXPECT_EQ(GamePrefs::Store().GetString("cohort", ""), "NoSuchCohort");
}

TEST_F(DevToolsTest, LevelTextsAsAPlayerTypesThem) {
    struct Case {
        const char* text;
        int stored;  // 0: refused
    };
    // Surrounding spaces and a plus sign are accepted; zero, negatives, letters and fractions are
    // refused. 99999999999 is refused as well, being above the 32-bit limit of 2147483647.
    for (const Case& c : {Case{"7", 7}, Case{" 12 ", 12}, Case{"+3", 3}, Case{"0", 0}, Case{"-3", 0}, Case{"abc", 0},
                          Case{"", 0}, Case{"99999999999", 0}, Case{"4.5", 0}}) {
        SCOPED_TRACE(c.text);
        // No accepted case stores 2, so finding 2 afterwards means that the text was refused and
        // the old level kept.
        GamePrefs::Store().SetInt("clevel", 2);
        log.Clear();
        panel->_level->SetText(c.text);
        panel->ApplyLevel_GUIAction();
        EXPECT_EQ(GamePrefs::Store().GetInt("clevel", -1), c.stored ? c.stored : 2);
        EXPECT_EQ(log.Count("Invalid new level index"), c.stored ? 0 : 1);
    }
}

TEST_F(DevToolsTest, FrameTimeOverlaySmoothsTheUnscaledFrameTimeAndFollowsItsSwitch) {
    FrameRateCounterComponent* counter = panel->gameObject().GetComponentInChildren<FrameRateCounterComponent>(true);
    ASSERT_TRUE(counter && counter->_toggle && counter->Label);
    EXPECT_FALSE(counter->IsActive);
    counter->_toggle->SetIsOn(true);
    EXPECT_TRUE(counter->IsActive);
    EXPECT_EQ(counter->deltaTime, 0.0f);
    engine::Time::SetTimeScale(0.0f);  // a paused game: the overlay still measures real frames
    float expected = 0;
    for (int i = 0; i < 30; ++i) {
        e.Frame(0.05f);
        // Each frame closes a tenth of the gap to the measured time: 0.005 after one frame, 0.0095
        // after two, and about 0.0479 after thirty.
        expected += (0.05f - expected) * 0.1f;
    }
    // TearDown does not restore the time scale, so it has to be put back here.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(counter->deltaTime, expected, 1e-5f);
    EXPECT_TRUE(counter->Label->gameObject().activeSelf());
    EXPECT_EQ(counter->Label->Text, FrameRateCounterComponent::FormatLine(counter->deltaTime, 0.05f));
    // The first part is integer arithmetic: 960 * 2 / 100 gives 19, not 19.2, and dividing by 0.5
    // makes it 38.
    EXPECT_EQ(counter->Label->FontSize, 960 * 2 / 100 / 0.5f) << "a fiftieth of the screen height, in canvas units";

    // The smoothed time supplies the milliseconds and the rate, while the raw frame time is
    // printed as it is. Here 1/60 s gives 16.7 ms and 60 fps; below, 0.25 s gives 250.0 ms and 4
    // fps.
    EXPECT_EQ(FrameRateCounterComponent::FormatLine(1.0f / 60.0f, 0.016666668f), "16.7 ms (60 fps  0.016666668)");
    EXPECT_EQ(FrameRateCounterComponent::FormatLine(0.25f, 0.5f), "250.0 ms (4 fps  0.5)");

    counter->_toggle->SetIsOn(false);
    EXPECT_FALSE(counter->IsActive);
    EXPECT_FALSE(counter->Label->gameObject().activeSelf());
}

}  // namespace
