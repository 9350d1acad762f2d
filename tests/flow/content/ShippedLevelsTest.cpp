// The shipped level templates as the game plays them: each loads through the resources, instantiates
// without errors, wires its zones in order, and has the pieces the arena needs (cells, walls for the
// path attack, a finish after the last zone, a bot group per zone worth about one full power gauge in
// all, coins and keys to pick up).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "deform/ColorByHeight.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/BoxCollider.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/physics/scene/Physics.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/render/scene/MeshRenderer.h"
#include "flow/GameEndHelper.h"
#include "flow/LevelController.h"
#include "frame/GameSystems.h"
#include "frame/LevelSetupServices.h"
#include "gameplay/bots/BotArmour.h"
#include "gameplay/bots/CellImpactDamageHandler.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/collectibles/CollectibleItemTrigger.h"
#include "gameplay/collectibles/CollectibleKeyComponent.h"
#include "gameplay/fighter/CharacterMover.h"
#include "gameplay/zones/InOutTrigger.h"
#include "gameplay/zones/LevelBridge.h"
#include "gameplay/zones/LevelJumper.h"
#include "gameplay/zones/LevelZone.h"

namespace contenttest {

using engine::GameObject;
using engine::Vec3;
using Quorlin::Casual::SDK::CollectibleItemTrigger;
using Quorlin::Casual::SDK::GameEndHelper;
using Quorlin::Casual::SDK::LevelController;
using namespace Quorlin::Dunmarrow;

constexpr float DT = 0.02f;
constexpr int LAYER_CELL = 8;
constexpr int LAYER_BOT = 9;
constexpr int LAYER_WALL = 11;
constexpr int MAX_CELLS_PER_ZONE = 900;
constexpr size_t MAX_OBJECTS_PER_BOT = 60;  // body, rig bones and effects of one bot
constexpr float FULL_POWER = 100.0f;        // the fighter's power gauge
constexpr float POWER_SUM_SLACK = 10.0f;    // a level's groups fill the gauge about once

std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(DM_TEST_CONTENT_DIR) / "levels"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Collect(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (GameObject* c : o.transform().Children()) Collect(*c, out);
}

GameObject* Child(GameObject& parent, const std::string& name) {
    for (GameObject* c : parent.transform().Children())
        if (c->name() == name) return c;
    return nullptr;
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        Quorlin::Casual::SDK::RegisterGameTypes();
        _oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        Quorlin::Casual::SDK::LevelSetupServices::ChangeGraphicsPreset = nullptr;
        Quorlin::Casual::SDK::LevelSetupServices::SecondarySkinTemplate = nullptr;
        Quorlin::AppSDK::InstallGameSystems(eng);
    }
    void TearDown() override {
        engine::Resources::SetRoot(_oldRoot);
        engine::Log::SetConsoleEnabled(true);
    }

    // Loads and instantiates a level and lets its controller set it up; no errors on the way.
    GameObject* Play(const std::string& name) {
        std::vector<std::string> errors;
        auto tpl = engine::Resources::Load("levels/" + name, &errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        if (!tpl) return nullptr;
        GameObject* root = engine::Instantiate(tpl);
        eng.RunFrames(2, DT);
        for (const auto& e : log.Entries()) EXPECT_LT(e.level, engine::LogLevel::Warning) << name << ": " << e.text;
        return root;
    }

    engine::Engine eng;
    engine::LogCapture log;

private:
    std::string _oldRoot;
};

TEST_F(ShippedLevels, TheLevelListHasAtLeastFiveLevels) { EXPECT_GE(LevelNames().size(), 5u); }

// Zones, cells, walls, volumes and slots of every level, checked after the level set-up numbered them.
TEST_F(ShippedLevels, EveryLevelIsAWellFormedRowOfZones) {
    int levelsWithBothWallKinds = 0;
    int failingVolumes = 0;
    for (const std::string& name : LevelNames()) {
        SCOPED_TRACE(name);
        log.Clear();
        GameObject* root = Play(name);
        ASSERT_TRUE(root);
        auto* controller = root->GetComponent<LevelController>();
        ASSERT_TRUE(controller);
        const auto& zones = controller->Zones;
        ASSERT_GE(zones.size(), 1u);
        ASSERT_LE(zones.size(), 3u);
        EXPECT_EQ(controller->EnemiesPowerPercentForGroup.size(), zones.size());
        EXPECT_GE(controller->Bridges.size(), zones.size() - 1);
        for (const auto& b : controller->Bridges) EXPECT_TRUE(b);
        EXPECT_TRUE(controller->StartBridge);

        std::vector<GameObject*> all;
        Collect(*root, all);
        const size_t bots = root->GetComponentsInChildren<CharacterMover>(true).size();
        EXPECT_LE(all.size(), zones.size() * MAX_CELLS_PER_ZONE + bots * MAX_OBJECTS_PER_BOT + 400u)
            << "objects in the level";

        float previousZ = -1e9f;
        float lastFieldEndZ = 0.0f;
        for (size_t i = 0; i < zones.size(); ++i) {
            SCOPED_TRACE("zone " + std::to_string(i));
            auto* zone = dynamic_cast<LevelZone*>(zones[i].Get());
            ASSERT_TRUE(zone);
            GameObject& zo = zone->gameObject();
            EXPECT_EQ(zo.name(), "Zone" + std::to_string(i));
            EXPECT_EQ(zo.activeSelf(), i == 0) << "only the first zone starts switched on";
            EXPECT_GT(zo.transform().Position().z, previousZ) << "zones are laid out along +z in play order";
            previousZ = zo.transform().Position().z;

            // Numbered by the level set-up.
            ASSERT_TRUE(zone->InTrigger);
            ASSERT_TRUE(zone->OutTrigger);
            EXPECT_TRUE(zone->InTrigger->IsInput);
            EXPECT_FALSE(zone->OutTrigger->IsInput);
            EXPECT_EQ(zone->InTrigger->ZoneID, static_cast<int>(i));
            EXPECT_EQ(zone->OutTrigger->ZoneID, static_cast<int>(i));
            for (InOutTrigger* t : {zone->InTrigger.Get(), zone->OutTrigger.Get()}) {
                EXPECT_EQ(t->gameObject().tag(), InOutTrigger::TAG);
                auto* box = t->GetComponent<engine::BoxCollider>();
                ASSERT_TRUE(box);
                EXPECT_TRUE(box->isTrigger);
            }
            const bool last = i + 1 == zones.size();
            if (last) {
                EXPECT_EQ(zone->OutTrigger->NextZoneID, InOutTrigger::LAST_ZONE);
                EXPECT_FALSE(zone->OutTrigger->gameObject().activeSelf());
            } else {
                EXPECT_EQ(zone->InTrigger->NextZoneID, static_cast<int>(i + 1));
            }
            if (zone->Jumper) {
                EXPECT_FALSE(last) << "the last zone has no jumper";
                EXPECT_EQ(zone->Jumper->ToZoneId, static_cast<int>(i + 1));
                EXPECT_EQ(zone->Jumper->gameObject().tag(), LevelJumper::TAG);
                ASSERT_TRUE(zone->Jumper->GetComponent<engine::BoxCollider>());
                EXPECT_TRUE(zone->Jumper->GetComponent<engine::BoxCollider>()->isTrigger);
            }
            EXPECT_TRUE(zone->Spawner);
            EXPECT_TRUE(zone->Building);
            EXPECT_TRUE(zone->SineDeformer);
            EXPECT_FALSE(Child(zo, "BotGroupSlot")) << "the slot was replaced by a group";

            // The field.
            ASSERT_TRUE(zone->CellsRoot);
            EXPECT_TRUE(zone->CellsRoot->GetComponent<ColorByHeight>());
            const auto& cells = zone->CellsRoot->transform().Children();
            EXPECT_GT(cells.size(), 0u);
            EXPECT_LE(cells.size(), static_cast<size_t>(MAX_CELLS_PER_ZONE));
            for (GameObject* cell : cells) {
                ASSERT_EQ(cell->tag(), "Cell") << cell->name();
                ASSERT_EQ(cell->layer(), LAYER_CELL) << cell->name();
                auto* box = cell->GetComponent<engine::BoxCollider>();
                ASSERT_TRUE(box) << cell->name();
                ASSERT_FALSE(box->isTrigger) << "a cell must be solid to enter bot triggers: " << cell->name();
                auto* body = cell->GetComponent<engine::Rigidbody>();
                ASSERT_TRUE(body && body->IsKinematic) << cell->name();
                ASSERT_TRUE(cell->GetComponent<engine::MeshRenderer>()) << cell->name();
                lastFieldEndZ = std::max(lastFieldEndZ, cell->transform().Position().z);
            }
        }

        // End volumes: exactly one finish, after the last field; failing ones where they are.
        int finishes = 0;
        for (GameEndHelper* end : root->GetComponentsInChildren<GameEndHelper>(true)) {
            EXPECT_EQ(end->Tag, "Player");
            auto* box = end->GetComponent<engine::BoxCollider>();
            ASSERT_TRUE(box) << end->gameObject().name();
            EXPECT_TRUE(box->isTrigger) << end->gameObject().name();
            if (end->isFailed) {
                ++failingVolumes;
                continue;
            }
            ++finishes;
            EXPECT_TRUE(end->gameObject().activeInHierarchy());
            EXPECT_GT(end->transform().Position().z, lastFieldEndZ) << "the finish lies beyond the last zone";
        }
        EXPECT_EQ(finishes, 1);

        // Walls the path prediction reads.
        std::set<std::string> wallTags;
        for (GameObject* o : all) {
            if (o->tag() != "Reflect" && o->tag() != "NonReflect") continue;
            EXPECT_EQ(o->layer(), LAYER_WALL) << o->name();
            auto* box = o->GetComponent<engine::BoxCollider>();
            ASSERT_TRUE(box) << o->name();
            EXPECT_FALSE(box->isTrigger) << o->name();
            wallTags.insert(o->tag());
        }
        if (wallTags.size() == 2) ++levelsWithBothWallKinds;

        int coins = 0;
        for (GameObject* o : all) {
            EXPECT_NE(o->name(), "CoinSlot") << "every slot holds a coin";
            EXPECT_NE(o->name(), "KeySlot") << "every slot holds a key";
            if (o->GetComponent<CollectibleItemTrigger>()) ++coins;
        }
        EXPECT_GE(coins, 1) << "something to pick up";
        GameObject::Destroy(root);
        eng.RunFrames(1, DT);
    }
    EXPECT_GE(levelsWithBothWallKinds, 2);
    EXPECT_GE(failingVolumes, 1) << "one level has a volume that loses it";
}

// Each zone's bots: its LevelZone points at a group of its own, inside the zone, with bots that can be
// killed by heaved cells; the level's shares fill the power gauge about once, and every bot of a group
// carries its even part of the group's share. A level with pens of armoured bots, which only the power
// attack kills, fills the gauge once per pen instead: the ordinary bots since the previous pen fill it
// exactly on the last of them (short of full the pen cannot be cleared; past full the gauge fills early
// and the next strike spends the power attack on an ordinary bot).
TEST_F(ShippedLevels, EveryZoneHasAGroupOfBotsWorthItsShareOfPower) {
    for (const std::string& name : LevelNames()) {
        SCOPED_TRACE(name);
        GameObject* root = Play(name);
        ASSERT_TRUE(root);
        auto* controller = root->GetComponent<LevelController>();
        ASSERT_TRUE(controller);
        const auto& zones = controller->Zones;
        ASSERT_EQ(controller->EnemiesPowerPercentForGroup.size(), zones.size());
        float sum = 0.0f;
        for (float share : controller->EnemiesPowerPercentForGroup) {
            EXPECT_GT(share, 0.0f);
            sum += share;
        }
        int pens = 0;
        float sinceLastPen = 0.0f;  // power of the ordinary bots met since the last pen

        std::set<GroupMover*> groups;
        for (size_t i = 0; i < zones.size(); ++i) {
            SCOPED_TRACE("zone " + std::to_string(i));
            auto* zone = dynamic_cast<LevelZone*>(zones[i].Get());
            ASSERT_TRUE(zone);
            GroupMover* group = zone->Bots.Get();
            ASSERT_TRUE(group) << "the zone's Bots names a live GroupMover";
            EXPECT_TRUE(groups.insert(group).second) << "a group of its own";
            EXPECT_EQ(group->GetComponentInParent<LevelZone>(), zone) << "the group stands in its zone";
            EXPECT_TRUE(group->IsInitialized());
            EXPECT_TRUE(group->WaitsForTrigger()) << "bots wait for the fighter to enter";
            EXPECT_FLOAT_EQ(group->PercentPowerForGroup, controller->EnemiesPowerPercentForGroup[i]);

            if (i == 0) {
                EXPECT_EQ(group->Bots().size(), group->GetComponentsInChildren<CharacterMover>(false).size())
                    << "the first zone's group took every bot";
            }

            // The zone's bots as the fighter meets them: switched on with their zone.
            zone->gameObject().SetActive(true);
            eng.RunFrames(1, DT);
            auto movers = group->GetComponentsInChildren<CharacterMover>(false);
            auto handlers = group->GetComponentsInChildren<CellImpactDamageHandler>(false);
            ASSERT_GE(movers.size(), 1u);
            EXPECT_EQ(handlers.size(), movers.size()) << "every bot can be killed";
            const size_t armoured = group->GetComponentsInChildren<BotArmour>(false).size();
            sinceLastPen += controller->EnemiesPowerPercentForGroup[i] *
                            static_cast<float>(handlers.size() - armoured) / static_cast<float>(handlers.size());
            if (armoured > 0) {
                EXPECT_NEAR(sinceLastPen, FULL_POWER, 0.01f) << "the gauge is full for the pen, and only then";
                sinceLastPen = 0.0f;
                ++pens;
            }

            for (CharacterMover* bot : movers) {
                EXPECT_EQ(bot->gameObject().layer(), LAYER_BOT) << bot->gameObject().name();
                const Vec3 p = bot->transform().Position() - zone->transform().Position();
                EXPECT_TRUE(std::abs(p.x) < 15.0f && p.z > 0.0f && p.z < 30.0f)
                    << bot->gameObject().name() << " stands on the field";
            }
        }
        if (pens == 0) {
            EXPECT_GE(sum, FULL_POWER - POWER_SUM_SLACK);
            EXPECT_LE(sum, FULL_POWER + POWER_SUM_SLACK);
        } else {
            EXPECT_LT(sinceLastPen, FULL_POWER) << "after the last pen the gauge fills no more";
        }
        GameObject::Destroy(root);
        eng.RunFrames(1, DT);
    }
}

// The groups as the level set-up leaves them, before the fighter reaches them: each took its bots and
// shared its power over them. Zones after the first are switched off at that moment, and a group that
// collects only active bots finds none there: its zone could never be cleaned and its kills would give
// no power. Disabled until GroupMover::Initialize collects its inactive bots too.
TEST_F(ShippedLevels, EveryGroupTakesItsBotsAtLevelSetUp) {
    for (const std::string& name : LevelNames()) {
        SCOPED_TRACE(name);
        GameObject* root = Play(name);
        ASSERT_TRUE(root);
        auto* controller = root->GetComponent<LevelController>();
        ASSERT_TRUE(controller);
        for (size_t i = 0; i < controller->Zones.size(); ++i) {
            SCOPED_TRACE("zone " + std::to_string(i));
            GroupMover* group = dynamic_cast<LevelZone&>(*controller->Zones[i]).Bots.Get();
            ASSERT_TRUE(group);
            auto handlers = group->GetComponentsInChildren<CellImpactDamageHandler>(true);
            EXPECT_EQ(group->Bots().size(), group->GetComponentsInChildren<CharacterMover>(true).size());
            for (CellImpactDamageHandler* h : handlers)
                EXPECT_FLOAT_EQ(h->FillPlayerFeverValue, group->PercentPowerForGroup / handlers.size());
        }
        GameObject::Destroy(root);
        eng.RunFrames(1, DT);
    }
}

// The straight lane from each zone's landing point to its way out is closed until the zone is cleaned
// and free of walls once every bridge opened: what the player (and the autoplayer) runs along.
TEST_F(ShippedLevels, EachZoneOpensTheLaneToItsWayOutWhenCleaned) {
    for (const std::string& name : LevelNames()) {
        SCOPED_TRACE(name);
        GameObject* root = Play(name);
        ASSERT_TRUE(root);
        auto* controller = root->GetComponent<LevelController>();
        ASSERT_TRUE(controller);
        const auto& zones = controller->Zones;
        for (const auto& z : zones) z->gameObject().SetActive(true);
        GameEndHelper* finish = nullptr;
        for (GameEndHelper* end : root->GetComponentsInChildren<GameEndHelper>(false))
            if (!end->isFailed) finish = end;
        ASSERT_TRUE(finish);

        auto wayOut = [&](size_t i) -> Vec3 {
            auto& zone = dynamic_cast<LevelZone&>(*zones[i]);
            if (i + 1 == zones.size()) return finish->transform().Position();
            if (zone.Jumper) return zone.Jumper->transform().Position() + Vec3(0, 1, 0);
            return zone.OutTrigger->transform().Position();
        };
        auto laneBlocked = [&](size_t i, std::string* by) {
            Vec3 from = dynamic_cast<LevelZone&>(*zones[i]).Spawner->transform().Position() + Vec3(0, 1, 0);
            Vec3 to = wayOut(i);
            to.y = from.y;
            engine::Physics::RaycastHit hit;
            bool blocked = engine::Physics::Raycast(from, glm::normalize(to - from), glm::length(to - from),
                                                    engine::LayerBit(LAYER_WALL), hit);
            if (blocked && by) *by = hit.transform()->gameObject().name();
            return blocked;
        };
        eng.RunFrames(1, DT);
        for (size_t i = 0; i < zones.size(); ++i)
            EXPECT_TRUE(laneBlocked(i, nullptr) || dynamic_cast<LevelZone&>(*zones[i]).Jumper)
                << "zone " << i << " lets the fighter out uncleaned";
        for (size_t i = 0; i < zones.size(); ++i) {
            ASSERT_LT(i, controller->Bridges.size()) << "zone " << i << " has nothing to open";
            controller->Bridges[i]->Activate();
            if (dynamic_cast<LevelZone&>(*zones[i]).Jumper) {
                EXPECT_TRUE(dynamic_cast<LevelZone&>(*zones[i]).Jumper->gameObject().activeSelf())
                    << "cleaning zone " << i << " arms its jumper";
            }
        }
        eng.RunFrames(1, DT);
        for (size_t i = 0; i < zones.size(); ++i) {
            std::string by;
            EXPECT_FALSE(laneBlocked(i, &by)) << "zone " << i << " lane blocked by " << by;
        }
        GameObject::Destroy(root);
        eng.RunFrames(1, DT);
    }
}

// The pits' border volumes hide exactly the cells over the pits, and each failing volume covers its own.
TEST_F(ShippedLevels, APitHidesItsCellsAndLosesTheLevel) {
    bool found = false;
    for (const std::string& name : LevelNames()) {
        GameObject* root = Play(name);
        ASSERT_TRUE(root);
        for (GameEndHelper* pit : root->GetComponentsInChildren<GameEndHelper>(true)) {
            if (!pit->isFailed) continue;
            SCOPED_TRACE(name + ": " + pit->gameObject().name());
            found = true;
            GameObject* zone = pit->transform().Parent() ? &pit->transform().Parent()->gameObject() : nullptr;
            ASSERT_TRUE(zone && zone->GetComponent<LevelZone>()) << "the pit belongs to a zone";
            zone->SetActive(true);
            eng.RunFrames(2, DT);
            // A zone may hold several pits (a causeway between two): a cell is hidden when it lies over any.
            auto over = [](const GameEndHelper& volume, const Vec3& p) {
                const Vec3 c = volume.transform().Position();
                const Vec3 half = volume.transform().LossyScale() * 0.5f;
                return std::abs(p.x - c.x) < half.x && std::abs(p.z - c.z) < half.z;
            };
            int hiddenHere = 0;
            for (GameObject* cell : zone->GetComponent<LevelZone>()->CellsRoot->transform().Children()) {
                const Vec3 p = cell->transform().Position();
                bool overAny = false;
                for (GameEndHelper* other : zone->GetComponentsInChildren<GameEndHelper>(true))
                    overAny = overAny || (other->isFailed && over(*other, p));
                const bool shown = cell->GetComponent<engine::MeshRenderer>()->enabled();
                EXPECT_NE(overAny, shown) << cell->name();
                hiddenHere += !shown && over(*pit, p) ? 1 : 0;
            }
            EXPECT_GT(hiddenHere, 0);
        }
        GameObject::Destroy(root);
        eng.RunFrames(1, DT);
    }
    EXPECT_TRUE(found);
}

}  // namespace contenttest
