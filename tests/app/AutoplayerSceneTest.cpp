// The built-in player's kept view of the scene must give what the engine's scene queries give, in
// their order, through every kind of scene change, while walking the scene only when objects came or went.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayerScene.h"
#include "engine/core/Engine.h"
#include "flow/GameEndHelper.h"
#include "gameplay/bots/BotArmour.h"
#include "gameplay/bots/EnemyBehaviour.h"

using namespace dunmarrow;

namespace {

// The type name is handed over by hand with the instance. BotsByQuery matches on the same string,
// so a change to one needs a change to the other.
engine::Component* AddBotMarker(engine::GameObject& o) {
    return o.AddComponentInstance(std::make_unique<Quorlin::Dunmarrow::EnemyBehaviour>(), 0, "EnemyBehaviour");
}

engine::GameObject* Tagged(const std::string& name, const std::string& tag, engine::Transform* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetTag(tag);
    return o;
}

// The engine's answers, as the player asked them before it kept its own view.
std::vector<engine::Component*> BotsByQuery(engine::Engine& e) {
    std::vector<engine::Component*> out;
    // Filters by name but keeps the order of the engine's result, so the comparison in the test
    // covers order as well as membership.
    for (engine::Component* c : e.FindObjectsOfType<engine::Component>())
        if (c->TypeName() == "EnemyBehaviour") out.push_back(c);
    return out;
}

// Reduces the kept bots to their component pointers, in kept order, so that they compare with
// BotsByQuery as whole vectors.
std::vector<engine::Component*> BotsKept(AutoplayerScene& s) {
    std::vector<engine::Component*> out;
    for (const auto& b : s.Bots()) out.push_back(b.Behaviour);
    return out;
}

}  // namespace

TEST(AutoplayerSceneTest, KeptViewMatchesTheSceneQueriesThroughSceneChanges) {
    engine::Engine e;
    engine::GameObject* group = engine::GameObject::Create("Group");
    engine::GameObject* plain = engine::GameObject::Create("Plain", &group->transform());
    AddBotMarker(*plain);
    // One bot with armour beside one without, so the Armoured check in the loop meets both values.
    engine::GameObject* armoured = engine::GameObject::Create("Armoured", &group->transform());
    armoured->AddComponent<Quorlin::Dunmarrow::BotArmour>();
    AddBotMarker(*armoured);
    engine::GameObject* fighter = Tagged("Fighter", "Player");
    Tagged("Jumper", "Jumper");
    Tagged("Exit", "InOut")->AddComponent<Quorlin::Casual::SDK::GameEndHelper>();
    e.Frame(0.02f);

    AutoplayerScene s;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool walks;  // whether objects joined the scene, so the view has to be rebuilt
    };
    // Filled in by one step and destroyed by a later one. The lambdas hold it by reference, so it
    // has to outlive the list.
    engine::Component* lateMarker = nullptr;
    // The steps build on each other and cannot be reordered: each starts from the scene the one
    // before left. Switching a group off or destroying something must be answered from the kept
    // view without a walk.
    const std::vector<Step> steps = {
        {"first look", [] {}, true},
        {"nothing changed", [&] { e.Frame(0.02f); }, false},
        {"a group goes inactive", [&] { group->SetActive(false); }, false},
        {"and comes back", [&] { group->SetActive(true); }, false},
        {"a bot and a crossing appear",
         [&] {
             lateMarker = AddBotMarker(*engine::GameObject::Create("Late"));
             Tagged("Jumper2", "Jumper");
         },
         true},
        {"a bot is being destroyed", [&] { engine::GameObject::Destroy(plain); }, false},
        {"and is gone", [&] { e.Frame(0.02f); }, false},
        {"a bot appears as another goes",
         [&] {
             // The number of bots is two before and after: Armoured and Late, then Late and Later.
             // A view that only compared counts would miss this change.
             AddBotMarker(*engine::GameObject::Create("Later"));
             engine::GameObject::Destroy(armoured);
             e.Frame(0.02f);
         },
         true},
        {"a bot loses its marker", [&] { engine::GameObject::Destroy(lateMarker); }, false},
        {"the fighter moves to the persistent scene", [&] { e.MarkPersistent(*fighter); }, true},
        {"another fighter comes first", [&] { Tagged("Fighter2", "Player"); }, true},
    };
    uint64_t walks = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        s.Refresh(e);
        // Compared with the total after the step before, so a refresh that walks twice fails just
        // as one that skips a needed walk.
        EXPECT_EQ(s.Walks(), walks + (step.walks ? 1 : 0));
        walks = s.Walks();
        EXPECT_EQ(BotsKept(s), BotsByQuery(e));
        // The order matters in the last step, where two objects carry the Player tag and the view
        // must pick the one the engine returns.
        EXPECT_EQ(s.Fighter(), e.FindWithTag("Player"));
        EXPECT_EQ(s.Jumpers(), e.FindGameObjectsWithTag("Jumper"));
        EXPECT_EQ(s.Exits(), e.FindGameObjectsWithTag("InOut"));
        EXPECT_EQ(s.EndHelpers(), e.FindObjectsOfType<Quorlin::Casual::SDK::GameEndHelper>());
        // Armoured is stored with the bot, so it is checked against the component the object has
        // now.
        for (const auto& bot : s.Bots())
            EXPECT_EQ(bot.Armoured, bot.Behaviour->GetComponent<Quorlin::Dunmarrow::BotArmour>() != nullptr);
    }
}
