/*
 * Gives a window test a live interface it can drive by hand, and records what that interface asks
 * of ads and reports. SetUp resets the shared static state and publishes a config, the test
 * adjusts that config, and Start then builds the scene. After that time moves only when the test
 * runs frames. A rewarded ad takes two steps: the request is logged and its callback kept, and the
 * reward comes when the test calls GrantReward. Start must come before any use of the interface or
 * manager pointers, which are null until then.
 */
#pragma once
// The main scene's interface for real: the shipped interface template instantiated next to a
// GameManager on an in-memory store, a cohort the test tunes, fake level roots, and the interface's
// ads, sound and report seams recording what the windows asked for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/anim/scene/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "flow/FlowTypeRegistration.h"
#include "flow/GameManager.h"
#include "flow/GamesPlayedHelper.h"
#include "flow/LevelController.h"
#include "frame/GamePrefs.h"
#include "frame/GameSystems.h"
#include "frame/QuorlinAbTestManager.h"
#include "gameplay/fighter/PlayerController.h"
#include "services/QuorlinAdsManager.h"
#include "ui/GuiController.h"
#include "ui/ScoreController.h"
#include "ui/WindowTypes.h"

namespace uitest {

using namespace Quorlin::Casual::SDK;
using Quorlin::AppSDK::CohortData;
using Quorlin::AppSDK::QuorlinAbTestManager;
using Quorlin::AppSDK::Services::Ads::AdsPlacement;
using Quorlin::AppSDK::Services::Ads::AdsProvider;

class WindowFixture : public ::testing::Test {
protected:
    // Leaves config editable on purpose: the scene does not exist yet, so a test can still choose
    // its settings before Start.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The resource root is global, so the previous one is kept for TearDown to put back.
        _oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        RegisterGameTypes();
        Quorlin::AppSDK::Core::GamePrefs::UseInMemory();
        GamesPlayedHelper::ResetCache();
        Quorlin::AppSDK::Services::Ads::QuorlinAdsManager::Reset();
        eng.Input().SetScreenSize(540, 960);
        ui = Quorlin::AppSDK::InstallGameSystems(eng).Ui;
        config = std::make_shared<CommonGameConfig>();
        levels = std::make_shared<LevelsPreset>();
        levels->UseResourcesLoading = true;
        levels->Levels = {"level_a", "level_b", "level_c"};
        CohortData cohort;
        cohort.CohortName = "Control";
        cohort.MainPreset = config;
        cohort.LevelsPreset = levels;
        // The cohort refers to the same config object the fixture holds, so a test's later changes
        // to config are seen through the active cohort.
        QuorlinAbTestManager::ActiveCohort = cohort;
    }
    // Undoes the static settings that would otherwise leak into the next test; the engine itself
    // is a member and goes with the fixture.
    void TearDown() override {
        Quorlin::AppSDK::Services::Ads::QuorlinAdsManager::Reset();
        QuorlinAbTestManager::ActiveCohort.reset();
        engine::Resources::SetRoot(_oldRoot);
        engine::Log::SetConsoleEnabled(true);
    }

    // Builds the scene (interface template, fighter, manager) and runs its first frame.
    GuiController& Start() {
        std::vector<std::string> errors;
        auto tpl = engine::Resources::Load("ui/main_screen", &errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        // EXPECT is used because GoogleTest's ASSERT macros work only in functions returning void,
        // and this one returns the controller.
        EXPECT_TRUE(tpl);
        engine::GameObject* root = engine::Instantiate(tpl);
        gui = root ? root->GetComponent<GuiController>() : nullptr;
        EXPECT_NE(gui, nullptr);
        score = root ? root->GetComponent<ScoreController>() : nullptr;
        gui->Seams.RewardedAdsIsAvailable = [this] { return adsAvailable; };
        // Nothing is granted here. The callback waits in pendingReward, and a second request
        // replaces the first one's callback while both stay in the log.
        gui->Seams.ShowRewarded = [this](std::function<void()> onShown, AdsPlacement placement) {
            requests.push_back(placement);
            pendingReward = std::move(onShown);
        };
        gui->Seams.ReportRewardedShown = [this](AdsPlacement p) { reports.push_back(p); };
        gui->Seams.PlayTap = [this] { ++taps; };

        player = engine::GameObject::Create("Fighter")->AddComponent<PlayerController>();
        player->gameObject().SetTag("Player");
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->CurrentPlayerController = player;
        // Replaces level loading with a bare root that has only a LevelController. The stage count
        // is read when a level is made, so a change to stages affects the levels made after it.
        gm->Seams.InstantiateLevelRoot = [this](int index) {
            instantiated.push_back(index);
            auto* level = engine::GameObject::Create("Level" + std::to_string(index));
            level->AddComponent<LevelController>()->NeededProgression = stages;
            return level;
        };
        // Interface and manager ask the same flag, so they cannot disagree about whether an ad is
        // ready.
        gm->Seams.RewardedAdsIsAvailable = [this] { return adsAvailable; };
        gm->Seams.StartLevelReport = [](int, const Quorlin::AppSDK::Services::LevelInfo&) {};
        gm->Seams.EndLevelReport = [this](const LevelEndReport& r) { endReports.push_back(r); };
        eng.RunFrames(1, 0.02f);
        return *gui;
    }

    // Runs frames until `seconds` of game time have passed.
    void Run(float seconds) { eng.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    // Grants the last requested rewarded ad, as the facade does when the player watched it.
    void GrantReward() {
        // A failed assert leaves only this helper; the test that called it carries on with its own
        // checks.
        ASSERT_TRUE(pendingReward) << "no rewarded ad was requested";
        // The member is emptied before the call, so a new ad requested from inside the reward is
        // kept and not wiped afterwards.
        auto grant = std::move(pendingReward);
        pendingReward = nullptr;
        grant();
    }

    // A missing animator gives a name no state has, so a check fails with a readable text instead
    // of a null access.
    std::string State(const engine::Ref<engine::Animator>& a) const { return a ? a->GetCurrentStateName() : "<none>"; }
    // Looks at the object's own flag and not at its parents; a missing animator counts as
    // inactive.
    bool Active(const engine::Ref<engine::Animator>& a) const { return a && a->gameObject().activeSelf(); }

    // Plays a level to its end through the manager, as the end triggers do.
    void PlayAndEnd(bool failed) {
        gui->StartGame();
        eng.RunFrames(2, 0.02f);
        gm->LevelCompleted(failed, false);
    }

    // Chooses a provider without making an ad ready; that is adsAvailable. Called before Start, so
    // the scene is built with ads on.
    void UseAds() { config->CurrentAdsProvider = AdsProvider::IronSource; }

    engine::Engine eng;
    engine::UiSystem* ui = nullptr;
    std::shared_ptr<CommonGameConfig> config;
    std::shared_ptr<LevelsPreset> levels;
    GuiController* gui = nullptr;
    ScoreController* score = nullptr;
    GameManager* gm = nullptr;
    PlayerController* player = nullptr;
    // Stages in each level the fixture makes; one cleared stage is therefore 25 percent by
    // default.
    int stages = 4;
    bool adsAvailable = false;
    // Zero-based level indices in the order they were created, so a reload of the first level
    // reads 0, 0.
    std::vector<int> instantiated;
    std::vector<LevelEndReport> endReports;
    std::vector<AdsPlacement> requests;
    std::vector<AdsPlacement> reports;
    std::function<void()> pendingReward;
    int taps = 0;

private:
    std::string _oldRoot;
};

}  // namespace uitest
