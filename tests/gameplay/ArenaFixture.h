#pragma once
// A headless engine with physics and tweens, a GameManager that never starts (only its current level is
// used) and a level of zones built in code, plus a fake fighter body that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/BoxCollider.h"
#include "engine/physics/scene/Rigidbody.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "frame/GameSystems.h"
#include "gameplay/attacks/IFighterBody.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/zones/ArenaTypes.h"
#include "gameplay/zones/InOutTrigger.h"
#include "gameplay/zones/LevelJumper.h"
#include "gameplay/zones/LevelZone.h"

namespace arenatest {

using engine::Vec3;
using namespace Quorlin::Dunmarrow;
constexpr float DT = 0.02f;

class FakeBody : public engine::Component, public IFighterBody {
public:
    void SetMovementActive(bool active) override { moves.push_back(active); }
    void PlayAttack(int attackType) override { attacks.push_back(attackType); }
    void PlayJump() override { ++jumps; }
    engine::Transform* AttackTransform() override { return &transform(); }
    engine::Transform* RotationTransform() override { return rotation ? &rotation->transform() : nullptr; }
    engine::Rigidbody* Body() override { return GetComponent<engine::Rigidbody>(); }
    std::vector<bool> moves;
    std::vector<int> attacks;
    int jumps = 0;
    engine::GameObject* rotation = nullptr;
};

class ArenaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        RegisterArenaTypes();
        Quorlin::AppSDK::InstallGameSystems(eng);
        auto* gmObject = engine::GameObject::Create("GameManager");
        gm = gmObject->AddComponent<Quorlin::Casual::SDK::GameManager>();
        gm->SetEnabled(false);  // its start-up flow is not under test
        level = engine::GameObject::Create("Level");
        controller = level->AddComponent<Quorlin::Casual::SDK::LevelController>();
        controller->SetEnabled(false);
        gm->CurrentLevelGO = level;
        gm->CurrentLevelController = controller;
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Zone i lies at z = 40 * i: cells root, landing point, entry volume at its start, exit at its end,
    // optional jumper, bot group and blockers.
    LevelZone* AddZone(bool jumper = false) {
        const int i = static_cast<int>(controller->Zones.size());
        auto* z = engine::GameObject::Create("Zone" + std::to_string(i), &level->transform());
        z->transform().SetPosition({0, 0, 40.0f * i});
        auto* zone = z->AddComponent<LevelZone>();
        zone->ZoneProxy = engine::GameObject::Create("Proxy", &z->transform());
        zone->ZoneProxy->SetActive(false);
        zone->Spawner = engine::GameObject::Create("Spawner", &z->transform());
        zone->Spawner->transform().SetLocalPosition({0, 0, 5});
        zone->CellsRoot = engine::GameObject::Create("Cells", &z->transform());
        zone->InBlocker = engine::GameObject::Create("InBlocker", &z->transform());
        zone->InBlocker->SetActive(false);
        zone->OutBlocker = engine::GameObject::Create("OutBlocker", &z->transform());
        zone->OutBlocker->SetActive(false);
        zone->Bots = engine::GameObject::Create("Bots", &z->transform())->AddComponent<GroupMover>();
        zone->InTrigger = Volume(z, "In", {0, 0, 1}, InOutTrigger::TAG)->AddComponent<InOutTrigger>();
        zone->InTrigger->IsInput = true;
        zone->OutTrigger = Volume(z, "Out", {0, 0, 30}, InOutTrigger::TAG)->AddComponent<InOutTrigger>();
        if (jumper) zone->Jumper = Volume(z, "Jumper", {10, 0, 15}, LevelJumper::TAG)->AddComponent<LevelJumper>();
        controller->Zones.emplace_back(zone);
        zones.push_back(zone);
        return zone;
    }
    // Numbers the zones as the level set-up does.
    void NumberZones() {
        const int n = static_cast<int>(controller->Zones.size());
        for (int i = 0; i < n; ++i) {
            auto& zone = *zones[i];
            if (i == 0) zone.SetIsFirst();
            if (i == n - 1) zone.SetIsLast();
            zone.SetThisZoneId(i);
            if (i != n - 1) zone.SetNextZoneId(i + 1);
        }
    }
    static engine::GameObject* Volume(engine::GameObject* zone, const std::string& name, Vec3 localPos,
                                      const std::string& tag) {
        auto* v = engine::GameObject::Create(name, &zone->transform());
        v->SetTag(tag);
        v->transform().SetLocalPosition(localPos);
        auto* box = v->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->Size = Vec3(2.0f);
        return v;
    }
    // The fighter: a kinematic body with a trigger capsule-ish box and the fake body seam.
    template <class... Extra>
    engine::GameObject* MakeFighter(Vec3 at) {
        auto* f = engine::GameObject::Create("Fighter");
        f->SetTag("Player");
        f->transform().SetPosition(at);
        auto* rb = f->AddComponent<engine::Rigidbody>();
        rb->IsKinematic = true;
        rb->UseGravity = false;
        auto* box = f->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->Size = Vec3(0.5f);
        body = f->AddComponent<FakeBody>();
        body->rotation = engine::GameObject::Create("Rotation", &f->transform());
        return f;
    }
    void Frames(int n) { eng.RunFrames(n, DT); }

    engine::Engine eng;
    // The zones AddZone built, as themselves (the controller holds them through its view of a zone).
    std::vector<LevelZone*> zones;
    Quorlin::Casual::SDK::GameManager* gm = nullptr;
    engine::GameObject* level = nullptr;
    Quorlin::Casual::SDK::LevelController* controller = nullptr;
    FakeBody* body = nullptr;
};

}  // namespace arenatest
