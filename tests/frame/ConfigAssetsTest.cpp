// The settings and preset assets: the shipped configuration, code defaults, and errors that name the
// file and the field.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "frame/ConfigurationCheck.h"
#include "frame/SettingsAssets.h"
#include "frame/TempContent.h"

namespace frametest {

using namespace Quorlin::AppSDK;
using namespace Quorlin::Casual::SDK;

namespace {

// A settings file with one control cohort whose main preset is `mainPreset`.
std::string OneCohort(const std::string& cohortExtra) {
    // cohortExtra is pasted as raw JSON right after the CohortIndex value, so it must bring its
    // own leading comma. An empty string also gives valid JSON: a cohort with just its name and
    // index.
    return R"({ "Cohorts": [ { "CohortName": "Control", "CohortIndex": 0)" + cohortExtra + R"( } ] })";
}

}  // namespace

// Assets are read through the global resource root. Set-up points it at the shipped content; a
// test that writes its own files declares a TempContent, which moves the root to an empty folder
// and puts the shipped one back when it goes out of scope. Broken input is judged by searching the
// reported errors for file, JSON path and reason.
class ConfigAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(ConfigAssetsTest, ShippedSettingsLoadEveryCohortWithItsOwnPresets) {
    std::string error;
    auto settings = LoadQuorlinSettings(SETTINGS_RESOURCE, &error);
    // Assert, not expect: the lines below dereference settings, and on failure the loader's error
    // text is the useful message.
    ASSERT_TRUE(settings) << error;
    ASSERT_GE(settings->Cohorts.size(), 2u);
    EXPECT_EQ(settings->ProjectName, "Dunmarrow");
    EXPECT_EQ(settings->Cohorts[0].CohortName, "Control");
    for (const auto& c : settings->Cohorts) {
        // A preset that a cohort does not name stays null, so this demands that each shipped
        // cohort names the five kinds. The message tells which cohort fell short.
        EXPECT_TRUE(c.MainPreset && c.SpecificPreset && c.LevelsPreset && c.GraphicsPreset && c.PrizeMachinePreset)
            << c.CohortName;
    }
    const CohortData& control = settings->Cohorts[0];
    const CohortData& other = settings->Cohorts[1];
    // The second cohort differs in gameplay and in its presets, so the cohort choice is visible in play.
    EXPECT_NE(control.MainPreset, other.MainPreset);
    EXPECT_NE(control.MainPreset->LoseAdsMechanic, other.MainPreset->LoseAdsMechanic);
    EXPECT_NE(control.MainPreset->GameProgressIndicator, other.MainPreset->GameProgressIndicator);
    EXPECT_NE(control.LevelsPreset->Levels, other.LevelsPreset->Levels);
    EXPECT_NE(control.PrizeMachinePreset->WeightForSkin, other.PrizeMachinePreset->WeightForSkin);
    EXPECT_EQ(control.MainPreset->GameCurrency, CurrencyTypeEnum::CoinsAndKeys);  // named enum values read
    EXPECT_EQ(control.PrizeMachinePreset->GoldRewards.size(), 9u);                // one per box of the window
    // Cohorts naming the same preset share one loaded asset.
    EXPECT_EQ(settings->Cohorts[0].MainPreset, settings->Cohorts[2].MainPreset);
    EXPECT_EQ(settings->CheckingSettings(), 0);
}

TEST_F(ConfigAssetsTest, ShippedConfigurationPassesTheContentCheck) {
    std::vector<std::string> errors;
    // Expect rather than assert lets the test go on to the loop below, which turns each collected
    // error into a failure of its own.
    EXPECT_TRUE(CheckConfiguration(errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
}

// Each preset file here sets one field, so the other preset values checked below must come from
// the defaults in code.
TEST_F(ConfigAssetsTest, LeftOutFieldsKeepTheCodeDefaults) {
    TempContent content;
    content.Write("settings/s.json",
                  OneCohort(R"(, "MainPreset": "presets/common_x", "PrizeMachinePreset": "presets/prize_x")"));
    content.Write("presets/common_x.json", R"({ "CoinsForBigCoin": 25 })");
    content.Write("presets/prize_x.json", R"({ "GoldRewards": [ { "CoinsCount": 7, "Weight": 2 } ] })");
    std::string error;
    auto settings = LoadQuorlinSettings("settings/s", &error);
    ASSERT_TRUE(settings) << error;
    const CohortData& c = settings->Cohorts[0];
    EXPECT_EQ(c.MainPreset->CoinsForBigCoin, 25);
    EXPECT_EQ(c.MainPreset->CoinsForSmallCoin, 2);
    EXPECT_EQ(c.MainPreset->SkinMaxCost, 600);
    EXPECT_TRUE(c.MainPreset->InterstitialsEnabled);
    EXPECT_EQ(c.PrizeMachinePreset->MaxKeysCount, 3);
    // at() checks the index, so an empty reward list ends in an exception instead of an undefined
    // read. The file's one entry gives 7 coins at index 0.
    EXPECT_EQ(c.PrizeMachinePreset->GoldRewards.at(0).CoinsCount, 7);
    EXPECT_FALSE(c.SpecificPreset);  // not named: readers use the code defaults
    EXPECT_EQ(settings->TargetFrameRateAndroid, 60);
    EXPECT_FLOAT_EQ(settings->PercentPerCohort, 0.25f);
}

TEST_F(ConfigAssetsTest, BrokenAssetsAreRefusedWithFileAndField) {
    // One row of the table: a label, the files to write and the text the error must contain. A new
    // row needs no new code as long as its preset goes by the name presets/common_x.
    struct Case {
        const char* what;
        std::string settings;
        std::string presetFile;             // written as presets/common_x.json when not empty
        std::vector<std::string> expected;  // fragments of one error line
    };
    // JSON paths count array elements from 0, so the sole cohort is /Cohorts/0. An error inside a
    // preset is prefixed with the place in the settings that named it. That row's expectation is
    // split in two, which leaves the text in between open, such as a temporary folder that changes
    // from run to run.
    const std::vector<Case> cases = {
        {"wrong type in the settings",
         R"({ "TargetFrameRateAndroid": "sixty" })",
         "",
         {"settings/s.json: /TargetFrameRateAndroid: expected integer, got string"}},
        {"unknown field in a cohort",
         OneCohort(R"(, "CohortIdx": 1)"),
         "",
         {"settings/s.json: /Cohorts/0/CohortIdx: unknown field 'CohortIdx' of CohortData"}},
        {"missing preset",
         OneCohort(R"(, "LevelsPreset": "presets/levels_gone")"),
         "",
         {"settings/s.json: /Cohorts/0/LevelsPreset: missing LevelsPreset 'presets/levels_gone'"}},
        {"preset of the wrong JSON type",
         OneCohort(R"(, "MainPreset": 3)"),
         "",
         {"settings/s.json: /Cohorts/0/MainPreset: expected CommonGameConfig (resource path)"}},
        {"wrong type inside a preset",
         OneCohort(R"(, "MainPreset": "presets/common_x")"),
         R"({ "CoinsForBigCoin": true })",
         {"settings/s.json: /Cohorts/0/MainPreset: in CommonGameConfig 'presets/common_x': ",
          "presets/common_x.json: /CoinsForBigCoin: expected integer, got boolean"}},
        {"unknown enum name inside a preset",
         OneCohort(R"(, "MainPreset": "presets/common_x")"),
         R"({ "WinAdsMechanic": "Accumulate" })",
         {"presets/common_x.json: /WinAdsMechanic: unknown value 'Accumulate'"}},
        {"malformed preset",
         OneCohort(R"(, "MainPreset": "presets/common_x")"),
         R"({ "CoinsForBigCoin": )",
         {"presets/common_x.json: line 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, removed at the end of the pass, so a preset written for one
        // row cannot be found by the next.
        TempContent content;
        content.Write("settings/s.json", c.settings);
        if (!c.presetFile.empty()) content.Write("presets/common_x.json", c.presetFile);
        std::string error;
        EXPECT_FALSE(LoadQuorlinSettings("settings/s", &error));
        for (const auto& fragment : c.expected) EXPECT_NE(error.find(fragment), std::string::npos) << error;
        EXPECT_NE(error.find(content.Root()), std::string::npos) << error;  // the file with its folder
    }
}

// A loader that stopped at its first error would satisfy at most one of the three searches below,
// so this holds it to reading the whole file.
TEST_F(ConfigAssetsTest, EveryErrorOfAFileIsReported) {
    TempContent content;
    content.Write("settings/s.json",
                  R"({ "LogsIsEnabled": 1, "Cohorts": [ { "CohortName": 5, "MainPreset": "presets/nope" } ] })");
    std::string error;
    EXPECT_FALSE(LoadQuorlinSettings("settings/s", &error));
    EXPECT_NE(error.find("/LogsIsEnabled: expected boolean"), std::string::npos) << error;
    EXPECT_NE(error.find("/Cohorts/0/CohortName: expected string"), std::string::npos) << error;
    EXPECT_NE(error.find("/Cohorts/0/MainPreset: missing CommonGameConfig 'presets/nope'"), std::string::npos) << error;
}

TEST_F(ConfigAssetsTest, ContentCheckReportsRulesPresetsAndTables) {
    TempContent content;
    // CheckConfiguration takes no path, so the settings must be written under the name it looks
    // for. The two cohorts break three rules at once: the first is not called Control, the name A
    // appears twice, and the second names no main preset.
    content.Write("settings/quorlin_settings.json",
                  R"({ "Cohorts": [ { "CohortName": "A", "MainPreset": "presets/common_a" },
                                    { "CohortName": "A" } ] })");
    content.Write("presets/common_a.json", "{}");
    content.Write("presets/prize_bad.json", R"({ "MaxKeys": 3 })");
    // The start of the file name tells the kind of a preset, as in common_, prize_ and levels_;
    // stray has no such start.
    content.Write("presets/stray.json", "{}");
    // level_1 is written below and level_9 is not, so index 1 of the list must be reported and
    // index 0 must not.
    content.Write("presets/levels_a.json", R"({ "UseResourcesLoading": true, "Levels": ["level_1", "level_9"] })");
    content.Write("levels/level_1.json", "{}");
    content.Write("localization/localization_german.json", R"({ "level": "LEVEL" })");
    // Differs from the german table above by a capital G alone. The two must exist side by side,
    // so this test needs a case-sensitive file system.
    content.Write("localization/localization_German.json", "{}");
    content.Write("localization/localization_french.json", "[1, 2]");
    std::vector<std::string> errors;
    EXPECT_FALSE(CheckConfiguration(errors));
    auto has = [&](const std::string& fragment) {
        for (const auto& e : errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("settings/quorlin_settings.json: /Cohorts: [CRITICAL_ERROR] Cohort[0] must be contains 'Control'"));
    EXPECT_TRUE(has("[CRITICAL_ERROR] A contains duplicates 2"));
    EXPECT_TRUE(has("/Cohorts/1/MainPreset: cohort 'A' names no preset"));
    EXPECT_TRUE(has("presets/prize_bad.json: /MaxKeys: unknown field 'MaxKeys' of PrizeMachinePreset"));
    EXPECT_TRUE(has("presets/stray.json: the name tells no preset kind"));
    EXPECT_TRUE(has("presets/levels_a.json: /Levels/1: no level template 'levels/level_9'"));
    EXPECT_FALSE(has("/Levels/0"));
    EXPECT_TRUE(has("localization/localization_german.json: /tap_and_hold: missing key 'tap_and_hold'"));
    // The closing colon ends the key, so a complaint about a longer key that merely begins with
    // level does not count here.
    EXPECT_FALSE(has("localization_german.json: /level:"));
    EXPECT_TRUE(has("localization/localization_German.json: not a table name"));
    EXPECT_TRUE(has("localization/localization_french.json: a table is a JSON object"));
    EXPECT_TRUE(has("localization/localization_english.json: missing"));
}

TEST_F(ConfigAssetsTest, ContentCheckRefusesNegativeAndHugeAmounts) {
    TempContent content;
    content.Write("presets/common_neg.json",
                  R"({ "CoinsForAdsMultiplier": -5000, "SkinCost": -1, "CoinsFromAds": 7 })");
    // The two extreme weights are the limits of a 32-bit signed int. Both fit the type, so it
    // takes a range check, not a type check, to refuse them.
    content.Write("presets/prize_neg.json",
                  R"({ "WeightForSkin": -3, "GoldRewards": [ { "CoinsCount": 10, "Weight": -2147483648 },
                                                         { "CoinsCount": -4, "Weight": 2147483647 } ] })");
    std::vector<std::string> errors;
    EXPECT_FALSE(CheckConfiguration(errors));
    auto has = [&](const std::string& fragment) {
        for (const auto& e : errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("presets/common_neg.json: /CoinsForAdsMultiplier: -5000 is outside"));
    EXPECT_TRUE(has("presets/common_neg.json: /SkinCost: -1"));
    // The valid 7 sits in the same file as the refused amounts and must draw no message, so the
    // check has to judge field by field.
    EXPECT_FALSE(has("/CoinsFromAds"));
    EXPECT_TRUE(has("presets/prize_neg.json: /WeightForSkin: -3"));
    EXPECT_TRUE(has("presets/prize_neg.json: /GoldRewards/0/Weight: -2147483648"));
    EXPECT_TRUE(has("presets/prize_neg.json: /GoldRewards/1/CoinsCount: -4"));
    EXPECT_TRUE(has("presets/prize_neg.json: /GoldRewards/1/Weight: 2147483647"));
}

}  // namespace frametest
