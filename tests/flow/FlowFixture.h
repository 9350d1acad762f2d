/*
 * Builds a small, repeatable game scene for the flow tests and records what the manager does in
 * it. SetUp replaces the static state a previous test may have left behind, then publishes a
 * cohort whose presets the fixture also holds, so a test can alter the game's settings through
 * them. Start creates the objects, connects the seams and runs one frame, in which the manager
 * starts up and instantiates its first level. Stored values and settings that start-up reads
 * therefore have to be in place before Start is called.
 */
#pragma once
// A main scene reduced to what the flow needs: a GameManager on a fresh in-memory store, a cohort with
// three named levels, a skins catalogue, a fighter, and seams that record reports and fake the clock,
// the ads and the level templates.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "flow/GamesPlayedHelper.h"
#include "flow/LevelController.h"
#include "frame/GamePrefs.h"
#include "frame/QuorlinAbTestManager.h"
#include "gameplay/fighter/PlayerController.h"
#include "skins/SkinsController.h"

namespace flowtest {

using namespace Quorlin::Casual::SDK;
using Quorlin::AppSDK::CohortData;
using Quorlin::AppSDK::QuorlinAbTestManager;
using Quorlin::AppSDK::Core::GamePrefs;
using Quorlin::Casual::SDK::Mechanics::PrizeMachinePreset;

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        GamePrefs::UseInMemory();
        // The helper's cache is static, so a count from the previous test would otherwise survive
        // the change of store.
        GamesPlayedHelper::ResetCache();
        config = std::make_shared<CommonGameConfig>();
        prize = std::make_shared<PrizeMachinePreset>();
        levels = std::make_shared<LevelsPreset>();
        levels->UseResourcesLoading = true;
        levels->Levels = {"level_a", "level_b", "level_c"};
        CohortData cohort;
        cohort.CohortName = "Control";
        cohort.MainPreset = config;
        cohort.LevelsPreset = levels;
        cohort.PrizeMachinePreset = prize;
        // The cohort is static and TearDown leaves it set; the next SetUp overwrites it. It shares
        // the preset objects with the fixture's pointers, so edits made through `config`, `prize`
        // or `levels` reach the game even after Start.
        QuorlinAbTestManager::ActiveCohort = cohort;
        now = LocalDateTime{2024, 3, 10, 12, 0, 0};
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    engine::PrefsStore& Store() { return GamePrefs::Store(); }

    // Builds the scene and runs the manager's start-up (its first frame).
    GameManager& Start() {
        auto* skinsObject = engine::GameObject::Create("Skins");
        auto* skins = skinsObject->AddComponent<SkinsController>();
        auto catalogue = std::make_shared<SkinsConfigurationPreset>();
        for (int id = 10; id <= 16; ++id) catalogue->Skins.push_back({id, SkinUniqueness::Common});
        catalogue->Skins.push_back({20, SkinUniqueness::PrizeMachine});
        skins->SkinsPreset = catalogue;

        player = engine::GameObject::Create("Fighter")->AddComponent<PlayerController>();
        // The level-end triggers react to this tag, so without it the fighter could not finish or
        // fail a level.
        player->gameObject().SetTag("Player");

        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->CurrentPlayerController = player;
        // Seams are set before the first frame because start-up already instantiates a level.
        if (fakeLevels)
            gm->Seams.InstantiateLevelRoot = [this](int index) {
                instantiated.push_back(index);
                auto* root = engine::GameObject::Create("Level" + std::to_string(index));
                // Gives each index its own progression, so a returned value tells which level was
                // built: index 1 gives 11.
                root->AddComponent<LevelController>()->NeededProgression = 10 + index;
                return root;
            };
        gm->Seams.LocalNow = [this] { return now; };
        // Reads the field at each call, so a test can change ad availability halfway through.
        gm->Seams.RewardedAdsIsAvailable = [this] { return adsAvailable; };
        gm->Seams.StartLevelReport = [this](int level, const Quorlin::AppSDK::Services::LevelInfo& info) {
            startReports.push_back({level, info});
        };
        gm->Seams.EndLevelReport = [this](const LevelEndReport& r) { endReports.push_back(r); };
        eng.RunFrames(1, 0.02f);
        return *gm;
    }

    // Declared first, so it exists before the scene is built and is destroyed after the other
    // fixture members.
    engine::Engine eng;
    bool fakeLevels = true;  // false: levels are built from the active levels preset's templates
    std::shared_ptr<CommonGameConfig> config;
    std::shared_ptr<PrizeMachinePreset> prize;
    std::shared_ptr<LevelsPreset> levels;
    LocalDateTime now;
    bool adsAvailable = false;
    // Not owned by the fixture, and null until Start has run.
    GameManager* gm = nullptr;
    PlayerController* player = nullptr;
    std::vector<int> instantiated;
    std::vector<std::pair<int, Quorlin::AppSDK::Services::LevelInfo>> startReports;
    std::vector<LevelEndReport> endReports;
};

}  // namespace flowtest
