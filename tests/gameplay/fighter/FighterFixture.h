#pragma once
// A main scene reduced to what the fighter needs: a GameManager on an in-memory store with fake level
// roots, the shipped skin catalogue instantiating the real fighter under PlayerRoot, and an interface
// canvas whose full-screen joystick starts play on its first press, driven by real pointer events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/scene/AnimatorSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/render/scene/RenderSceneTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/vcam/scene/VcamTypes.h"
#include "flow/GameManager.h"
#include "flow/GamesPlayedHelper.h"
#include "flow/LevelController.h"
#include "frame/GamePrefs.h"
#include "frame/QuorlinAbTestManager.h"
#include "gameplay/fighter/FighterTypes.h"
#include "gameplay/fighter/PlayerController.h"
#include "skins/SkinsController.h"
#include "skins/SkinsTypes.h"

namespace fightertest {

using namespace Quorlin::Casual::SDK;
using Quorlin::AppSDK::CohortData;
using Quorlin::AppSDK::QuorlinAbTestManager;
using Quorlin::AppSDK::Core::GamePrefs;

class FighterFixture : public ::testing::Test {
protected:
    static constexpr float DT = 0.02f;

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        engine::RegisterVcamTypes();  // a skin's shock wave carries an impulse source
        Quorlin::Dunmarrow::RegisterFighterTypes();
        RegisterSkinsTypes();
        engine::PhysicsSystem::Install(eng);
        engine::AnimatorSystem::Install(eng);
        eng.Input().SetScreenSize(540, 960);
        eng.AddSystem(std::make_unique<engine::UiSystem>(eng));
        GamePrefs::UseInMemory();
        GamesPlayedHelper::ResetCache();
        config = std::make_shared<CommonGameConfig>();
        auto levels = std::make_shared<LevelsPreset>();
        levels->Levels = {"level_a", "level_b"};
        CohortData cohort;
        cohort.CohortName = "Control";
        cohort.MainPreset = config;
        cohort.LevelsPreset = levels;
        QuorlinAbTestManager::ActiveCohort = cohort;
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    void MakeJoystick() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        engine::GameObject* area = engine::GameObject::Create("JoystickArea", &canvas->transform());
        auto* rt = area->AddComponent<engine::RectTransform>();
        rt->AnchorMin = {0, 0};
        rt->AnchorMax = {1, 1};
        joystick = area->AddComponent<engine::FloatingJoystick>();
        joystick->OnStartGame.AddListener([this] {
            ++starts;
            if (gm) gm->StartGame();
        });
    }

    // Builds the scene and runs the manager's start-up; the fighter's own start runs a frame later.
    void Start() {
        MakeJoystick();
        playerRoot = engine::GameObject::Create("PlayerRoot");
        skins = engine::GameObject::Create("Skins")->AddComponent<SkinsController>();
        std::string error;
        catalogue = SkinsConfigurationPreset::Load("skins/skins_catalogue", &error);
        ASSERT_TRUE(catalogue) << error;
        skins->SkinsPreset = catalogue;
        skins->PlayerRootObj = playerRoot;
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->Seams.InstantiateLevelRoot = [](int index) {
            auto* root = engine::GameObject::Create("Level" + std::to_string(index));
            root->AddComponent<LevelController>()->NeededProgression = 4;
            return root;
        };
        gm->Seams.StartLevelReport = [](int, const Quorlin::AppSDK::Services::LevelInfo&) {};
        gm->Seams.EndLevelReport = [](const LevelEndReport&) {};
        eng.RunFrames(2, DT);
    }

    PlayerController* Player() const { return gm ? gm->CurrentPlayerController.Get() : nullptr; }

    // Pointer events in window fractions (0,0 top left), one frame each.
    void Pointer(engine::InputEventType type, engine::Vec2 at) {
        eng.Input().Queue({type, at, {}, 0});
        eng.Frame(DT);
    }
    void Down(engine::Vec2 at) { Pointer(engine::InputEventType::PointerDown, at); }
    void Drag(engine::Vec2 at) { Pointer(engine::InputEventType::PointerMove, at); }
    void Up(engine::Vec2 at) { Pointer(engine::InputEventType::PointerUp, at); }

    engine::Engine eng;
    std::shared_ptr<CommonGameConfig> config;
    std::shared_ptr<const SkinsConfigurationPreset> catalogue;
    engine::FloatingJoystick* joystick = nullptr;
    engine::GameObject* playerRoot = nullptr;
    SkinsController* skins = nullptr;
    GameManager* gm = nullptr;
    int starts = 0;
};

}  // namespace fightertest
