// Level list: index and loop numbering, the next level with the rate-app trigger, replacing the level
// root, missing and broken level templates, the levels preset asset and the shipped levels.
#include <algorithm>

#include "engine/core/Log.h"
#include "flow/EnvironmentData.h"
#include "flow/GameEndHelper.h"
#include "flow/LevelFixture.h"
#include "flow/LevelsPresetAsset.h"

namespace flowtest {

class LevelCatalogue : public LevelFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Five levels, named a..e, each asking for its own progression so the test can tell them apart.
    void WriteFive(bool byName) {
        const std::string names[] = {"a", "b", "c", "d", "e"};
        levels->Levels.clear();
        levels->NonResourcesLevels.clear();
        levels->UseResourcesLoading = byName;
        for (int i = 0; i < 5; ++i) {
            WriteLevel(names[i], "\"NeededProgression\": " + std::to_string(100 + i));
            if (byName) levels->Levels.push_back(names[i]);
        }
    }
};

// Same numbering whether levels load by name or are referenced directly (then without any name list).
TEST_P(LevelCatalogue, IndexLoopAndNameCycleThroughTheList) {
    const bool byName = GetParam();
    WriteFive(byName);
    if (!byName)
        for (const char* n : {"a", "b", "c", "d", "e"})
            levels->NonResourcesLevels.push_back(Load(std::string("levels/") + n));
    GameManager& g = Start();
    EXPECT_EQ(g.LevelsCount(), 5);
    struct Case {
        int level, index, loop;
    };
    for (Case c : std::vector<Case>{{1, 0, 1}, {5, 4, 1}, {6, 0, 2}, {10, 4, 2}, {11, 0, 3}}) {
        g.CurrentLevel = c.level;
        EXPECT_EQ(g.SelectNextLevel(), c.index) << c.level;
        EXPECT_EQ(g.GetLoopNumber(), c.loop) << c.level;
        EXPECT_EQ(g.InstantiateLevel(c.index), 100 + c.index) << c.level;
        EXPECT_EQ(g.CurrentLevelInfo().LevelName, std::string(1, char('a' + c.index))) << c.level;
        EXPECT_EQ(g.CurrentLevelInfo().LevelLoop, c.loop) << c.level;
    }
    // Retrying level 7 plays index 1 again, reported as level number 2.
    g.CurrentLevel = 7;
    EXPECT_EQ(g.NextLevel(true, false, false), 101);
    EXPECT_EQ(g.CurrentLevelInfo().LevelNumber, 2);
    EXPECT_EQ(g.CurrentLevelInfo().CurrentLevel, 7);
    EXPECT_FALSE(g.CurrentLevelInfo().LevelRandom);
}

INSTANTIATE_TEST_SUITE_P(BothModes, LevelCatalogue, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByName" : "Referenced"; });

// Directly referenced levels with a name list shorter than the levels: names fall back to the template's
// file (or the level number) and loops count passes through the referenced list; nothing fails.
TEST_F(LevelFixture, ShortNameListForReferencedLevelsNeverFails) {
    WriteLevel("alpha");
    WriteLevel("beta");
    levels->UseResourcesLoading = false;
    levels->Levels = {"first"};
    levels->NonResourcesLevels = {Load("levels/alpha"), Load("levels/beta"), nullptr};
    engine::LogCapture log;
    GameManager& g = Start();
    EXPECT_EQ(g.GetLevelTemplateName(0), "first");
    EXPECT_EQ(g.GetLevelTemplateName(1), "beta");
    EXPECT_EQ(g.GetLevelTemplateName(2), "level_3");
    EXPECT_EQ(g.GetLevelTemplateName(-1), "level_0");
    EXPECT_EQ(g.GetLevelTemplateName(99), "level_100");
    const int loops[] = {1, 1, 1, 1, 2, 2, 2, 3};  // levels 0..7 over three referenced levels
    for (int level = 0; level <= 7; ++level) {
        g.CurrentLevel = level;
        EXPECT_EQ(g.GetLoopNumber(), loops[level]) << level;
    }
    // The empty reference plays as an empty level that can still be won.
    g.CurrentLevel = 3;
    EXPECT_EQ(g.InstantiateLevel(2), 1);
    ASSERT_TRUE(g.CurrentLevelController);
    EXPECT_TRUE(log.Contains("NonResourcesLevels[2]"));
    g.StartGame();
    g.LevelCompleted(false, false);
    EXPECT_EQ(g.CurrentLevel, 4);
}

TEST_F(LevelFixture, NoLevelsAtAllPlaysAnEmptyLevel) {
    levels->Levels.clear();
    engine::LogCapture log;
    GameManager& g = Start();
    EXPECT_EQ(g.LevelsCount(), 0);
    EXPECT_EQ(g.SelectNextLevel(), 0);
    EXPECT_EQ(g.GetLoopNumber(), 1);
    ASSERT_TRUE(g.CurrentLevelController);
    EXPECT_TRUE(log.Contains("names no level 0"));
}

TEST_F(FlowFixture, RateAppOpensOnceWhenMovingOnPastTheConfiguredLevel) {
    config->RateAppActive = true;
    config->RateAppAfterLevel = 3;
    levels->Levels = {"l1", "l2", "l3", "l4", "l5"};
    int shown = 0;
    GameManager& g = Start();
    g.Seams.ShowRateApp = [&] { ++shown; };
    std::vector<int> shownAt;
    for (int level = 1; level <= 3; ++level) {
        g.StartGame();
        g.LevelCompleted(false, false);  // CurrentLevel becomes level + 1
        int before = shown;
        g.NextLevel(false, false, false);
        if (shown != before) shownAt.push_back(g.CurrentLevel);
    }
    EXPECT_EQ(shownAt, std::vector<int>{4});
    // Failing level 4 and retrying does not ask again.
    g.StartGame();
    g.LevelCompleted(true, false);
    g.NextLevel(true, false, false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(instantiated.back(), 3);

    config->RateAppActive = false;
    g.CurrentLevel = 4;
    g.SelectNextLevel();
    EXPECT_EQ(shown, 1);
}

// The new root is built while the old one is still there and active; the old one is switched off in the
// same call and removed at the end of the frame.
TEST_F(FlowFixture, OldLevelRootGoesOnlyAfterTheNewOneExists) {
    GameManager& g = Start();
    engine::Ref<engine::GameObject> old = g.CurrentLevelGO;
    bool oldAliveAndActiveDuringBuild = false;
    auto build = g.Seams.InstantiateLevelRoot;
    g.Seams.InstantiateLevelRoot = [&](int index) {
        oldAliveAndActiveDuringBuild = old && old->activeSelf();
        return build(index);
    };
    g.InstantiateLevel(1);
    EXPECT_TRUE(oldAliveAndActiveDuringBuild);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->activeSelf());
    EXPECT_NE(g.CurrentLevelGO.Get(), old.Get());
    eng.RunFrames(1, 0.02f);
    EXPECT_FALSE(old);
    EXPECT_TRUE(g.CurrentLevelGO);
}

// A level that cannot be built is logged with its path and the reason, and play goes on in an empty level.
TEST_F(LevelFixture, UnloadableLevelIsLoggedAndPlayGoesOnInAnEmptyLevel) {
    struct Case {
        const char* name;
        const char* json;
        const char* expect;
    };
    const Case cases[] = {
        {"missing", nullptr, "levels/missing"},
        {"malformed", "{ \"components\": [ ", "malformed JSON"},
        {"typo", "{ \"components\": [ { \"type\": \"LevelController\", \"NeededProgresion\": 4 } ] }",
         "/components/0/NeededProgresion"},
        {"no_controller", "{ \"name\": \"bare\" }", "has no LevelController"},
    };
    WriteLevel("good", "\"NeededProgression\": 7");
    levels->Levels = {"good"};
    for (const Case& c : cases) {
        levels->Levels.push_back(c.name);
        if (c.json) Write(std::string("levels/") + c.name, c.json);
    }
    GameManager& g = Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        engine::LogCapture log;
        EXPECT_EQ(g.InstantiateLevel(static_cast<int>(i) + 1), 1) << cases[i].name;
        EXPECT_TRUE(log.Contains(cases[i].expect)) << cases[i].name;
        EXPECT_TRUE(log.Contains(cases[i].name)) << cases[i].name;
        ASSERT_TRUE(g.CurrentLevelController) << cases[i].name;
        eng.RunFrames(1, 0.02f);  // the level's set-up runs on the empty level too
    }
    // And the next good level still loads.
    EXPECT_EQ(g.InstantiateLevel(0), 7);
}

TEST_F(LevelFixture, LevelsPresetAssetReadsBothModesAndNamesBadPlaces) {
    WriteLevel("one");
    Write("presets/by_name", R"({ "UseResourcesLoading": true, "Levels": ["one", "arena/two"] })");
    Write("presets/referenced", R"({ "NonResourcesLevels": ["levels/one", {"$template": "levels/one"}, null] })");
    Write("presets/bad",
          R"({ "Levels": ["one", 2], "NonResourcesLevels": ["levels/one", "levels/nowhere"], "Extra": 1 })");
    std::string error;
    auto byName = LoadLevelsPreset("presets/by_name", &error);
    ASSERT_TRUE(byName) << error;
    EXPECT_TRUE(byName->UseResourcesLoading);
    EXPECT_EQ(byName->Levels, (std::vector<std::string>{"one", "arena/two"}));
    EXPECT_EQ(LevelsPreset::ResourcePathOf("one"), "levels/one");
    EXPECT_EQ(LevelsPreset::ResourcePathOf("arena/two"), "arena/two");

    auto referenced = LoadLevelsPreset("presets/referenced", &error);
    ASSERT_TRUE(referenced) << error;
    EXPECT_FALSE(referenced->UseResourcesLoading);
    ASSERT_EQ(referenced->NonResourcesLevels.size(), 3u);
    EXPECT_TRUE(referenced->NonResourcesLevels[0]);
    EXPECT_EQ(referenced->NonResourcesLevels[0], referenced->NonResourcesLevels[1]);  // one parsed template
    EXPECT_FALSE(referenced->NonResourcesLevels[2]);

    EXPECT_FALSE(LoadLevelsPreset("presets/bad", &error));
    EXPECT_NE(error.find("presets/bad.json: /Levels/1"), std::string::npos) << error;
    EXPECT_NE(error.find("presets/bad.json: /NonResourcesLevels/1"), std::string::npos) << error;
    EXPECT_NE(error.find("levels/nowhere"), std::string::npos) << error;
    EXPECT_NE(error.find("Extra"), std::string::npos) << error;
    EXPECT_FALSE(LoadLevelsPreset("presets/absent", &error));
    EXPECT_NE(error.find("presets/absent.json"), std::string::npos) << error;
}

// The shipped preset and levels: every level loads with its controller and finish volume, builds the
// environment it names, and looks different from the level before it.
TEST_F(LevelFixture, ShippedLevelsLoadThroughTheShippedPreset) {
    engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
    for (const auto& e : engine::Resources::Validate())
        if (e.find("levels/") != std::string::npos || e.find("env/") != std::string::npos) ADD_FAILURE() << e;
    std::string error;
    // Every level any shipped levels preset names exists and loads.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(DM_TEST_CONTENT_DIR) / "presets")) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("levels_", 0) != 0) continue;
        auto preset = LoadLevelsPreset("presets/" + stem, &error);
        ASSERT_TRUE(preset) << error;
        for (const auto& name : preset->Levels)
            EXPECT_TRUE(engine::Resources::Load(LevelsPreset::ResourcePathOf(name))) << stem << ": " << name;
    }
    auto shipped = LoadLevelsPreset("presets/levels_default", &error);
    ASSERT_TRUE(shipped) << error;
    const int count = static_cast<int>(shipped->Levels.size());
    ASSERT_GE(count, 10);
    QuorlinAbTestManager::ActiveCohort->LevelsPreset = shipped;
    config->EnvironmentTemplatesEnabled = true;
    engine::LogCapture log;
    GameManager& g = Start();
    std::string previousLook;
    for (int level = 1; level <= count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level > 1) {
            g.StartGame();
            g.LevelCompleted(false, false);
            g.NextLevel(false, false, false);
        }
        eng.RunFrames(1, 0.02f);  // the level's set-up
        ASSERT_TRUE(g.CurrentLevelController);
        EXPECT_EQ(g.CurrentLevelGO->name(), "level_" + std::to_string(level));
        // A level's stages are its zones, then the finish.
        EXPECT_EQ(g.CurrentLevelController->NeededProgression,
                  static_cast<int>(g.CurrentLevelController->Zones.size()) + 1)
            << level;
        EXPECT_EQ(g.CurrentLevelGO->GetComponentsInChildren<GameEndHelper>(false).size(), 1u) << level;
        // The environment the level names is the one built, and no two levels in a row look alike.
        ASSERT_TRUE(g._currentEnv) << level;
        ASSERT_TRUE(g.EnvironmentData);
        EXPECT_EQ(g._currentEnvTemplateName, g.CurrentLevelController->EnvironmentTemplate);
        const std::string look = g.CurrentLevelController->EnvironmentTemplate + " / " +
                                 std::to_string(static_cast<int>(g.CurrentLevelController->GraphicsPreset));
        EXPECT_NE(look, previousLook) << "the same look as the level before";
        previousLook = look;
    }
    for (const auto& e : log.Entries()) EXPECT_LT(e.level, engine::LogLevel::Error) << e.text;
}

}  // namespace flowtest
