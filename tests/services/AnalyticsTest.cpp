// Analytics reports: the wrappers each report reaches, in order, with their payloads; the payload
// records; the local sink of the prototype-testing SDK and its JSON-lines file; the attribution log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "frame/GamePrefs.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/SdkLogger.h"
#include "services/MiravelWrapper.h"
#include "services/QuorlinAnalytics.h"
#include "services/SdkCallRecorder.h"
#include "services/TenjinService.h"

namespace servicestest {

using namespace Quorlin::AppSDK::Services;
using Quorlin::AppSDK::QuorlinAbTestManager;
using Quorlin::AppSDK::Core::GamePrefs;

namespace {

// Turns a payload into one string, so a mismatch prints both whole payloads side by side instead
// of only the first differing field.
std::string Text(const engine::Value::Object& fields) { return engine::Value(fields).ToText(); }

// Keeps the fields in stored order, so comparing the result with a vector checks the order of the
// keys as well as their names.
std::vector<std::string> Keys(const engine::Value::Object& fields) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : fields) keys.push_back(k);
    return keys;
}

// Each number differs from the others (2, 9, 3, 8), so a report that puts one field's value under
// another's key shows up. The revive, continue and random fields keep their defaults; tests that
// need them set them on their own copy.
LevelInfo SampleLevel() {
    LevelInfo info;
    info.LevelNumber = 2;
    info.LevelName = "level_2";
    info.LevelCount = 9;
    info.LevelLoop = 3;
    info.CurrentLevel = 8;
    return info;
}

// Returns a reference into the recorded call, so the result must not outlive that call.
const engine::Value& Arg(const SdkCall& call, const std::string& name) {
    for (const auto& [k, v] : call.Args)
        if (k == name) return v;
    // Static so that the reference returned for a missing argument stays valid. ADD_FAILURE marks
    // the test as failed but lets it run on, which a function that returns a value needs: the
    // fatal FAIL() can only be used where the return type is void.
    static const engine::Value NONE;
    ADD_FAILURE() << call.Name << " has no argument " << name;
    return NONE;
}

// GoogleTest builds a new fixture for each test, so the recorder starts anew with it, but the
// wrapper's reports, the preferences and the log switch are static and outlive a test. That is why
// SetUp and TearDown both reset the wrapper.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        GamePrefs::UseInMemory();
        MiravelWrapper::SetLogFile("");
        // Tests count the reports from zero, so those left in the static list by an earlier test
        // have to go first.
        MiravelWrapper::ClearReports();
    }
    void TearDown() override {
        MiravelWrapper::SetLogFile("");
        MiravelWrapper::ClearReports();
        engine::Log::SetConsoleEnabled(true);
    }
    SdkCallRecorder calls;
};

}  // namespace

// ---- report order and payloads ----

TEST_F(Analytics, StartLevelReachesEveryWrapperInOrder) {
    // The two level numbers differ on purpose: the 7 passed here becomes the label "Level 7" in
    // the first four calls, while the fifth carries the LevelInfo fields, whose level_number is 2.
    QuorlinAnalytics::StartLevel(7, SampleLevel());
    EXPECT_EQ(calls.Names(),
              (std::vector<std::string>{"HalvaneWrapper.OnGameStarted", "MiravelWrapper.OnGameStarted",
                                        "GameAnalyticsSDKService.SendStartLevel", "DevToDevWrapper.StartLevel",
                                        "YandexAppMetricaService.SendStartLevel"}));
    // The label is read by position because it is the first argument of each of these four calls.
    // The fifth takes a whole field object instead and is checked by name below.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(calls.Calls()[i].Args.front().second.AsString(), "Level 7") << calls.Calls()[i].Name;
    EXPECT_EQ(Text(Arg(calls.Calls()[4], "levelInfo").AsObject()), Text({{"level_number", 2},
                                                                         {"level_name", "level_2"},
                                                                         {"level_count", 9},
                                                                         {"param_current_level", 8},
                                                                         {"level_loop", 3}}));
}

TEST_F(Analytics, EndLevelReachesEveryWrapperInOrderWithTheOutcome) {
    struct Case {
        LevelResult result;
        bool success;
    } cases[] = {{LevelResult::win, true}, {LevelResult::lose, false}};
    for (const Case& c : cases) {
        // Both outcomes share one recorder; without clearing it the second pass would see ten
        // calls instead of five.
        calls.Clear();
        LevelInfo info = SampleLevel();
        // With a revive recorded, the finish fields gain their "continue" entry, so the last
        // wrapper is checked with the longer form of the payload.
        info.RevivesEnabled = true;
        info.LevelContinue = 1;
        QuorlinAnalytics::EndLevel(4, 120, 33, c.success ? 100 : 40, c.result, info, "");
        // Fatal on a mismatch, since the checks below index the calls from 0 to 4.
        ASSERT_EQ(calls.Names(),
                  (std::vector<std::string>{"HalvaneWrapper.OnGameFinished", "MiravelWrapper.OnGameFinished",
                                            "GameAnalyticsSDKService.SendFinishLevel", "DevToDevWrapper.EndLevel",
                                            "YandexAppMetricaService.SendFinishLevel"}));
        const auto& all = calls.Calls();
        EXPECT_EQ(Text(all[0].Args), Text({{"levelComplete", c.success}, {"score", 120}, {"levelString", "Level 4"}}));
        EXPECT_EQ(Text(all[1].Args), Text(all[0].Args));
        EXPECT_EQ(Text(all[2].Args),
                  Text({{"level", "Level 4"}, {"score", 120}, {"success", c.success}, {"reason", ""}}));
        EXPECT_EQ(Text(all[3].Args), Text({{"level", "Level 4"}, {"success", c.success}}));
        // The expected levelInfo comes from the same GetFinishFields, so this shows only that the
        // fields are passed on whole; their content is checked in LevelInfoTest. Time and progress
        // are the third and fourth arguments of EndLevel.
        EXPECT_EQ(Text(all[4].Args), Text({{"levelInfo", info.GetFinishFields()},
                                           {"levelResult", c.success ? "win" : "lose"},
                                           {"time", 33},
                                           {"progress", c.success ? 100 : 40}}));
    }
}

TEST_F(Analytics, SkinUnlockSendsOneAppMetricsReportWithTheSkinFields) {
    SkinInfo skin;
    skin.SkinUniqueness = Quorlin::Casual::SDK::SkinUniqueness::PrizeMachine;
    skin.SkinId = 20;
    skin.SkinRarityType = SkinRarityType::epic;
    skin.CurrencyType = CurrencyType::achievement;
    QuorlinAnalytics::SkinUnlock(skin);
    ASSERT_EQ(calls.Names(), std::vector<std::string>{"YandexAppMetricaService.SendSkinUnlock"});
    // The test never sets a skin type or a SkinGettingType, yet "character" and the "random" half
    // of unlock_type are expected; only "achievement" comes from the currency set above.
    EXPECT_EQ(Text(Arg(calls.Calls()[0], "skinInfo").AsObject()), Text({{"skin_type", "character"},
                                                                        {"skin_name", "skin_20"},
                                                                        {"skin_rarity", "epic"},
                                                                        {"unlock_type", "random_achievement"}}));
}

TEST_F(Analytics, AdShowAndCohortReportsReachNoWrapper) {
    QuorlinAnalytics::AdShow(Ads::AdsType::rewarded, Ads::AdsPlacement::coins, "undefined");
    QuorlinAnalytics::SendPlayerCohortToAnalytics();
    // One check covers both reports, so connecting either of them to a recorded wrapper makes this
    // fail.
    EXPECT_TRUE(calls.Calls().empty());
}

// ---- payload records ----

TEST(LevelInfoTest, ContinueOnlyInFinishFieldsAfterARevive) {
    LevelInfo info = SampleLevel();
    EXPECT_EQ(Keys(info.GetStartFields()), (std::vector<std::string>{"level_number", "level_name", "level_count",
                                                                     "param_current_level", "level_loop"}));
    EXPECT_EQ(Keys(info.GetFinishFields()), Keys(info.GetStartFields())) << "no revive, no continue";
    info.RevivesEnabled = true;
    info.LevelContinue = 1;
    engine::Value::Object finish = info.GetFinishFields();
    // Five start fields plus "continue", which comes last.
    ASSERT_EQ(finish.size(), 6u);
    EXPECT_EQ(finish.back().first, "continue");
    EXPECT_EQ(finish.back().second.AsInt(), 1);
    // The revive must not leak into the start fields: they stay at five although the same record
    // now yields six on finish.
    EXPECT_EQ(info.GetStartFields().size(), 5u);

    info.LevelRandom = true;
    engine::Value::Object start = info.GetStartFields();
    // A random level adds one more start field at the end. The revive is still set here, so this
    // also shows that "continue" does not follow it.
    EXPECT_EQ(start.back().first, "level_random");
    EXPECT_TRUE(start.back().second.AsBool());
}

TEST(SkinInfoTest, UnlockTypeJoinsGettingAndCurrency) {
    struct Case {
        SkinGettingType getting;
        CurrencyType currency;
        const char* expected;
    } cases[] = {{SkinGettingType::random, CurrencyType::currency, "random_currency"},
                 {SkinGettingType::random, CurrencyType::ads, "random_ads"},
                 {SkinGettingType::specific, CurrencyType::achievement, "specific_achievement"}};
    for (const Case& c : cases) {
        SkinInfo skin;
        skin.SkinGettingType = c.getting;
        skin.CurrencyType = c.currency;
        skin.SkinId = 13;
        engine::Value::Object fields = skin.GetFields();
        EXPECT_EQ(Keys(fields), (std::vector<std::string>{"skin_type", "skin_name", "skin_rarity", "unlock_type"}));
        EXPECT_EQ(fields[1].second.AsString(), "skin_13");
        // The two enum names are joined by an underscore, so random and ads give "random_ads".
        EXPECT_EQ(fields[3].second.AsString(), c.expected);
    }
}

TEST_F(Analytics, FirstLaunchUntilALevelCounterIsStored) {
    // Depends on the in-memory preferences chosen in SetUp: a "clevel" value already in the store
    // would fail this first check.
    EXPECT_TRUE(QuorlinAnalytics::IsFirstLaunch());
    GamePrefs::Store().SetInt("clevel", 2);
    EXPECT_FALSE(QuorlinAnalytics::IsFirstLaunch());
}

// ---- the local sink and its file ----

class AnalyticsLog : public Analytics {
protected:
    void SetUp() override {
        Analytics::SetUp();
        // The test name keeps tests apart and the process id keeps test processes running at the
        // same time apart, so no two share a folder.
        dir = std::filesystem::temp_directory_path() /
              ("dm_analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same name would add its old lines to the
        // counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "analytics.jsonl").string();
    }
    // The base teardown comes first because it moves the wrapper off this log file before the
    // folder is deleted.
    void TearDown() override {
        Analytics::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Opens the file afresh on each call, so it sees only what has already reached the file; a
    // file that cannot be opened gives an empty list.
    std::vector<std::string> Lines() {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(AnalyticsLog, OneJsonObjectPerReportAppendedAcrossRuns) {
    ASSERT_TRUE(MiravelWrapper::SetLogFile(path));
    QuorlinAnalytics::StartLevel(3, SampleLevel());
    // Flushed per line: readable before the file is closed.
    ASSERT_EQ(Lines().size(), 1u);
    QuorlinAnalytics::EndLevel(3, 12, 20, 100, LevelResult::win, SampleLevel(), "");
    // A second run appends to what the first wrote.
    ASSERT_TRUE(MiravelWrapper::SetLogFile(path));
    QuorlinAnalytics::EndLevel(3, 0, 5, 40, LevelResult::lose, SampleLevel(), "");

    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Compared as raw text, which fixes the key order and the number format too: the score passed
    // as 12 has to appear as 12.0.
    EXPECT_EQ(lines[0], R"({"event":"game_started","level":"Level 3"})");
    EXPECT_EQ(lines[1], R"({"event":"game_finished","level":"Level 3","level_complete":true,"score":12.0})");
    nlohmann::json lose = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(lose["level_complete"], false);
    // A score of 0 must also be written as a float; a bare 0 would parse as an integer and fail
    // here.
    EXPECT_TRUE(lose["score"].is_number_float());

    // Setting the log file a second time leaves the reports in memory alone, so all three are
    // still there.
    ASSERT_EQ(MiravelWrapper::Reports().size(), 3u);
    EXPECT_EQ(MiravelWrapper::Reports()[1], (MiravelReport{MiravelReport::GAME_FINISHED, "Level 3", true, 12.0}));
}

TEST_F(AnalyticsLog, UnopenableFileIsReportedOnceAndTheMemorySinkGoesOn) {
    engine::LogCapture log;
    // Only dir itself was created, so the parent of this path does not exist and the file cannot
    // be opened for writing.
    std::string bad = (dir / "missing_folder" / "analytics.jsonl").string();
    EXPECT_FALSE(MiravelWrapper::SetLogFile(bad));
    for (int level = 1; level <= 3; ++level) QuorlinAnalytics::StartLevel(level, SampleLevel());
    // Still one message naming the path after three reports, so a failed open is not logged again
    // for each report.
    EXPECT_EQ(log.Count(bad), 1);
    EXPECT_EQ(MiravelWrapper::Reports().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(bad));
}

// ---- attribution log lines ----

class TenjinLog : public Analytics {
protected:
    void SetUp() override {
        Analytics::SetUp();
        TenjinService::Reset();
        // The expected lines go through the SDK logger, so its output has to be switched on.
        Quorlin::AppSDK::Core::SdkLogger::EnabledLogs = true;
    }
    void TearDown() override {
        TenjinService::Reset();
        // The editor flag and the active cohort are static; left set, they would change what the
        // next test's initialization logs.
        TenjinService::SetRunningInEditor(false);
        QuorlinAbTestManager::ActiveCohort.reset();
        Analytics::TearDown();
    }
    // Returns the text of all captured entries, so an unexpected extra line fails the comparison
    // as surely as a missing one.
    std::vector<std::string> Lines(const engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries()) lines.push_back(e.text);
        return lines;
    }
};

TEST_F(TenjinLog, InitializeLogsTheCohortOfAPlayerInOne) {
    Quorlin::AppSDK::CohortData cohort;
    cohort.CohortName = "Rush";
    cohort.CohortIndex = 2;
    QuorlinAbTestManager::ActiveCohort = cohort;
    // The stored name equals the active cohort's name, which puts the player in that cohort.
    GamePrefs::Store().SetString(QuorlinAbTestManager::COHORT_KEY, "Rush");
    // Capture starts after the cohort is in place, so the list holds just what InitializeService
    // writes.
    engine::LogCapture log;
    TenjinService::InitializeService("key");
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"[Quorlin] TenjinService start initialize",
                                                    "[Quorlin] AB test subversion: 2 , Player cohort: 2"}));
    EXPECT_TRUE(TenjinService::IsInitialized());
}

TEST_F(TenjinLog, NoCohortLineOutsideACohortAndNothingInAnEditor) {
    engine::LogCapture log;
    TenjinService::InitializeService("key");
    EXPECT_EQ(Lines(log), std::vector<std::string>{"[Quorlin] TenjinService start initialize"});
    EXPECT_TRUE(TenjinService::IsInitialized());

    // The first half left the service initialized; without this reset the final check could not
    // show that the editor run declined to initialize.
    TenjinService::Reset();
    TenjinService::SetRunningInEditor(true);
    log.Clear();
    TenjinService::InitializeService("key");
    EXPECT_EQ(Lines(log), std::vector<std::string>{"[Quorlin] TenjinService not initialize in Editor"});
    EXPECT_FALSE(TenjinService::IsInitialized());
}

}  // namespace servicestest
