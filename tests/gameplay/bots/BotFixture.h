#pragma once
// A headless level for the bots and collectibles: physics, tweens and animators; a GameManager that
// never starts (its state is raised by hand) with a level root; the shipped bot and collectible
// templates; a fighter with the real PlayerController and CharacterAttack so that kills add power; and
// kinematic cells that rise into the bots' triggers as an attack's heave would.
#include <gtest/gtest.h>

#include <string>

#include "app/GameTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/BoxCollider.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/render/scene/RenderSceneTypes.h"
#include "engine/ui/UiTypes.h"
#include "flow/GameManager.h"
#include "frame/GameSystems.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/bots/BotTypes.h"
#include "gameplay/fighter/FighterTypes.h"
#include "gameplay/fighter/PlayerController.h"

namespace bottest {

using engine::Vec3;
using GameState = Quorlin::Casual::SDK::GameManager::GameState;
constexpr float DT = 0.02f;

class BotFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        Quorlin::Casual::SDK::RegisterGameTypes();
        Quorlin::Dunmarrow::RegisterFighterTypes();
        Quorlin::Dunmarrow::RegisterBotTypes();
        Quorlin::AppSDK::InstallGameSystems(eng);
        gm = engine::GameObject::Create("GameManager")->AddComponent<Quorlin::Casual::SDK::GameManager>();
        gm->SetEnabled(false);  // its start-up flow is not under test
        level = engine::GameObject::Create("Level");
        gm->CurrentLevelGO = level;
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Raised as GameManager raises it: listeners first, then the stored state.
    void SetState(GameState state) {
        gm->OnGameStateChanged.Invoke(state);
        gm->CurrentGameState = state;
        gm->GameOver = state != GameState::Start;
    }

    engine::GameObject* Spawn(const std::string& path, engine::Transform* parent, Vec3 at) {
        std::vector<std::string> errors;
        engine::TemplateRef tpl = engine::Resources::Load(path, &errors);
        EXPECT_TRUE(tpl) << path << ": " << (errors.empty() ? "missing" : errors.front());
        if (!tpl) return nullptr;
        return engine::Instantiate(tpl, parent, at);
    }

    // The fighter: tagged Player, a kinematic body with a small trigger box, the real controller and
    // attack controller (power), registered with the manager.
    engine::GameObject* MakeFighter(Vec3 at) {
        fighter = engine::GameObject::Create("Fighter");
        fighter->SetTag("Player");
        fighter->transform().SetPosition(at);
        auto* rb = fighter->AddComponent<engine::Rigidbody>();
        rb->IsKinematic = true;
        rb->UseGravity = false;
        auto* box = fighter->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->Size = Vec3(0.6f, 1.8f, 0.6f);
        box->Center = Vec3(0, 0.9f, 0);
        attack = fighter->AddComponent<Quorlin::Dunmarrow::CharacterAttack>();
        player = fighter->AddComponent<Quorlin::Casual::SDK::PlayerController>();
        gm->CurrentPlayerController = player;
        return fighter;
    }

    // A cell of a zone's field resting with its top at y = 0 below `at`.
    engine::GameObject* MakeCell(Vec3 at) {
        auto* cell = engine::GameObject::Create("Cell", &level->transform());
        cell->SetTag("Cell");
        cell->SetLayer(8);
        cell->transform().SetPosition({at.x, -0.5f, at.z});
        auto* rb = cell->AddComponent<engine::Rigidbody>();
        rb->IsKinematic = true;
        rb->UseGravity = false;
        cell->AddComponent<engine::BoxCollider>()->Size = Vec3(0.95f, 1.0f, 0.95f);
        return cell;
    }
    // Heaves a cell up by `height` over a few physics steps, as the effector deformer does.
    void Heave(engine::GameObject* cell, float height) {
        Vec3 p = cell->transform().Position();
        for (int i = 1; i <= 5; ++i) {
            cell->transform().SetPosition({p.x, p.y + height * i / 5.0f, p.z});
            Frames(1);
        }
    }
    void Frames(int n) { eng.RunFrames(n, DT); }
    void Seconds(float s) { Frames(static_cast<int>(s / DT + 0.5f)); }

    engine::Engine eng;
    Quorlin::Casual::SDK::GameManager* gm = nullptr;
    engine::GameObject* level = nullptr;
    engine::GameObject* fighter = nullptr;
    Quorlin::Casual::SDK::PlayerController* player = nullptr;
    Quorlin::Dunmarrow::CharacterAttack* attack = nullptr;
};

}  // namespace bottest
