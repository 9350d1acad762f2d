#pragma once
// A main scene reduced to what the fighter needs, in real headless frames: every game type registered,
// the systems the app installs, a GameManager on an in-memory store whose level roots are bare (or carry
// an arena zone), the shipped skin catalogue instantiating the current skin's fighter under PlayerRoot,
// and a full-screen joystick that starts play on its first press, driven by queued pointer events in
// window fractions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "flow/GamesPlayedHelper.h"
#include "flow/LevelController.h"
#include "frame/GamePrefs.h"
#include "frame/GameSystems.h"
#include "frame/QuorlinAbTestManager.h"
#include "gameplay/fighter/PlayerController.h"
#include "gameplay/zones/LevelZone.h"
#include "skins/SkinsController.h"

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
        RegisterGameTypes();
        eng.Input().SetScreenSize(540, 960);
        Quorlin::AppSDK::InstallGameSystems(eng);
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
        gm->Seams.InstantiateLevelRoot = [this](int index) {
            auto* root = engine::GameObject::Create("Level" + std::to_string(index));
            auto* controller = root->AddComponent<LevelController>();
            controller->NeededProgression = 4;
            if (!zoneTemplate.empty()) {
                engine::GameObject* zoneObject =
                    engine::Instantiate(engine::Resources::Load(zoneTemplate), &root->transform());
                zone = zoneObject ? zoneObject->GetComponent<Quorlin::Dunmarrow::LevelZone>() : nullptr;
                if (zone) controller->Zones.emplace_back(zone);
            }
            return root;
        };
        gm->Seams.StartLevelReport = [](int, const Quorlin::AppSDK::Services::LevelInfo&) {};
        gm->Seams.EndLevelReport = [](const LevelEndReport&) {};
        eng.RunFrames(2, DT);
        if (!zoneTemplate.empty()) {
            ASSERT_NE(zone, nullptr) << zoneTemplate << " did not load";
            ASSERT_NE(Player(), nullptr) << "the skin catalogue made no fighter";
        }
    }

    PlayerController* Player() const {
        return gm ? dynamic_cast<PlayerController*>(gm->CurrentPlayerController.Get()) : nullptr;
    }

    // Pointer events in window fractions (0,0 top left), one frame each.
    void Pointer(engine::InputEventType type, engine::Vec2 at) {
        eng.Input().Queue({type, at, {}, 0});
        eng.Frame(DT);
    }
    void Down(engine::Vec2 at) { Pointer(engine::InputEventType::PointerDown, at); }
    void Drag(engine::Vec2 at) { Pointer(engine::InputEventType::PointerMove, at); }
    void Up(engine::Vec2 at) { Pointer(engine::InputEventType::PointerUp, at); }
    void Frames(int n) { eng.RunFrames(n, DT); }

    engine::Engine eng;
    // The arena zone template each level root carries; empty for bare roots.
    std::string zoneTemplate;
    std::shared_ptr<CommonGameConfig> config;
    std::shared_ptr<const SkinsConfigurationPreset> catalogue;
    engine::FloatingJoystick* joystick = nullptr;
    engine::GameObject* playerRoot = nullptr;
    SkinsController* skins = nullptr;
    GameManager* gm = nullptr;
    Quorlin::Dunmarrow::LevelZone* zone = nullptr;
    int starts = 0;
};

// The same scene whose level is the shipped 30x30 arena zone.
class FighterArenaFixture : public FighterFixture {
protected:
    FighterArenaFixture() { zoneTemplate = "arena/zone_30x30"; }
};

}  // namespace fightertest
