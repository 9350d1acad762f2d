// Trigger enter and exit delivered to the components of both objects in a running engine: moving cells
// and bots, the fighter crossing static volumes, colliders disabled or destroyed while overlapping.
#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/PhysicsSceneFixture.h"

using namespace engine;
using physics_scene_test::PhysicsSceneTest;
using physics_scene_test::TriggerLog;
using Calls = std::vector<std::string>;

namespace {

// A bot standing still with a sphere trigger, as the cell-impact handler carries.
struct Bot {
    GameObject* Object;
    TriggerLog* Log;
};

}  // namespace

class PhysicsTriggerSceneTest : public PhysicsSceneTest {
protected:
    Bot MakeBot(const Vec3& position) {
        GameObject* o = Make("Bot", position, "Enemy");
        AddBody(o, false, false);
        SphereCollider* s = AddTrigger<SphereCollider>(o);
        s->Radius = 0.6f;
        return {o, o->AddComponent<TriggerLog>()};
    }
    // A kinematic arena cell below the bot; `Cell` tag as the handlers test for.
    GameObject* MakeCell(const Vec3& position) {
        GameObject* o = Make("Cell", position, "Cell");
        AddBody(o, true);
        o->AddComponent<BoxCollider>();
        return o;
    }
};

TEST_F(PhysicsTriggerSceneTest, KinematicCellRisingThroughBotTriggerEntersAndExitsOnceOnBothObjects) {
    Bot bot = MakeBot({0, 0.5f, 0});
    GameObject* cell = MakeCell({0, -2.0f, 0});
    auto* cellLog = cell->AddComponent<TriggerLog>();
    // Heave up a quarter unit per step, as the effector moves cells through their transforms.
    for (int i = 0; i < 8; ++i) {
        cell->transform().Translate({0, 0.25f, 0});
        Step();
    }
    EXPECT_EQ(bot.Log->Calls, Calls{"enter:Cell"});
    EXPECT_EQ(cellLog->Calls, Calls{"enter:Bot"});
    Step(5);  // staying inside raises nothing more
    EXPECT_EQ(bot.Log->Calls.size(), 1u);
    for (int i = 0; i < 8; ++i) {
        cell->transform().Translate({0, -0.25f, 0});
        Step();
    }
    EXPECT_EQ(bot.Log->Calls, (Calls{"enter:Cell", "exit:Cell"}));
    EXPECT_EQ(cellLog->Calls, (Calls{"enter:Bot", "exit:Bot"}));
    EXPECT_EQ(Physics.OverlapCount(), 0u);
}

// The fighter reaches a static "InOut" volume either as a kinematic body moved with MovePosition or as a
// dynamic body running with a velocity.
class FighterEntersVolume : public PhysicsSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FighterEntersVolume, BothSidesHearTheEnterOnceAndTheFighterSeesTheVolumeTag) {
    bool kinematic = GetParam();
    GameObject* fighter = Make("Fighter", {0, 1, 0}, "Player");
    Rigidbody* rb = AddBody(fighter, kinematic, false);
    auto* capsule = fighter->AddComponent<CapsuleCollider>();
    capsule->Radius = 0.3f;
    capsule->Height = 1.8f;
    std::vector<std::string> seenTags;
    struct TagProbe : Component {
        std::vector<std::string>* Tags = nullptr;
        void OnTriggerEnter(Collider& other) override { Tags->push_back(other.gameObject().tag()); }
    };
    fighter->AddComponent<TagProbe>()->Tags = &seenTags;
    auto* fighterLog = fighter->AddComponent<TriggerLog>();

    GameObject* volume = Make("Gate", {0, 1, 5}, "InOut");
    AddTrigger<BoxCollider>(volume)->Size = {4, 2, 1};
    auto* volumeLog = volume->AddComponent<TriggerLog>();

    for (int i = 0; i < 60; ++i) {
        if (kinematic) rb->MovePosition(rb->position() + Vec3(0, 0, 0.2f));
        else rb->SetVelocity({0, 0, 10});
        Step();
    }
    EXPECT_GT(fighter->transform().Position().z, 8.0f) << "the transform follows the body";
    EXPECT_EQ(fighterLog->Calls, (Calls{"enter:Gate", "exit:Gate"}));
    EXPECT_EQ(volumeLog->Calls, (Calls{"enter:Fighter", "exit:Fighter"}));
    EXPECT_EQ(seenTags, std::vector<std::string>{"InOut"});
}

INSTANTIATE_TEST_SUITE_P(KinematicAndDynamic, FighterEntersVolume, ::testing::Bool());

TEST_F(PhysicsTriggerSceneTest, DisablingAColliderWhileOverlappingExitsOnTheNextStepAndEnablingEntersAgain) {
    Bot bot = MakeBot({0, 0, 0});
    GameObject* cell = MakeCell({0, 0, 0});
    auto* cellLog = cell->AddComponent<TriggerLog>();
    Step();
    ASSERT_EQ(bot.Log->Calls, Calls{"enter:Cell"});

    cell->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(bot.Log->Calls.size(), 1u) << "delivered in the physics step, not from SetEnabled";
    Step();
    EXPECT_EQ(bot.Log->Calls, (Calls{"enter:Cell", "exit:Cell"}));
    EXPECT_EQ(cellLog->Calls, (Calls{"enter:Bot", "exit:Bot"}));
    Step(3);
    EXPECT_EQ(bot.Log->Calls.size(), 2u) << "a disabled collider stays silent";

    cell->GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(bot.Log->Calls, (Calls{"enter:Cell", "exit:Cell", "enter:Cell"}));

    // Off and on again between two steps: nothing changed for the game.
    cell->GetComponent<BoxCollider>()->SetEnabled(false);
    cell->GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(bot.Log->Calls.size(), 3u);
}

// A volume that switches itself off on first contact, as zone entry volumes and jumpers do.
struct OneShotVolume : Component {
    int Enters = 0;
    int Exits = 0;
    void OnTriggerEnter(Collider&) override {
        ++Enters;
        GetComponent<Collider>()->SetEnabled(false);
    }
    void OnTriggerExit(Collider&) override { ++Exits; }
};

TEST_F(PhysicsTriggerSceneTest, AVolumeDisabledInsideItsOwnEnterActsOnceAndStillHearsItsExit) {
    GameObject* volume = Make("Jumper", {0, 0, 0}, "Jumper");
    AddTrigger<BoxCollider>(volume);
    auto* handler = volume->AddComponent<OneShotVolume>();
    auto* volumeLog = volume->AddComponent<TriggerLog>();
    GameObject* fighter = Make("Fighter", {0, 0, 0}, "Player");
    AddBody(fighter, true);
    fighter->AddComponent<SphereCollider>();
    auto* fighterLog = fighter->AddComponent<TriggerLog>();
    Step(4);
    EXPECT_EQ(handler->Enters, 1);
    EXPECT_EQ(handler->Exits, 1);
    // Every component of the object heard the enter, including those after the one that disabled it.
    EXPECT_EQ(volumeLog->Calls, (Calls{"enter:Fighter", "exit:Fighter"}));
    EXPECT_EQ(fighterLog->Calls, (Calls{"enter:Jumper", "exit:Jumper"}));
}

// Destroying the cell's object, or only its collider, while it overlaps the bot.
class DestroyWhileOverlapping : public PhysicsTriggerSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyWhileOverlapping, TheSurvivorHearsOneExitAndNothingCrashes) {
    bool wholeObject = GetParam();
    Bot bot = MakeBot({0, 0, 0});
    GameObject* cell = MakeCell({0, 0, 0});
    auto* cellLog = cell->AddComponent<TriggerLog>();
    Step();
    ASSERT_EQ(bot.Log->Calls, Calls{"enter:Cell"});

    Ref<TriggerLog> cellLogRef(cellLog);
    if (wholeObject) GameObject::Destroy(cell);
    else GameObject::Destroy(cell->GetComponent<BoxCollider>());
    Step(3);
    EXPECT_EQ(bot.Log->Calls, (Calls{"enter:Cell", "exit:Cell"}));
    if (!wholeObject) {
        // Destroying a component disables it at once; the next step comes before the destruction flush,
        // so both sides hear the exit as for a disabled collider.
        ASSERT_TRUE(cellLogRef);
        EXPECT_EQ(cellLog->Calls, (Calls{"enter:Bot", "exit:Bot"}));
    }
    EXPECT_EQ(Physics.OverlapCount(), 0u);
    EXPECT_EQ(Physics.ColliderCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ObjectOrCollider, DestroyWhileOverlapping, ::testing::Bool());

TEST_F(PhysicsTriggerSceneTest, DestroyingTheOtherObjectFromInsideAnEnterIsSafe) {
    // A bot that removes whatever touches it: the cell goes at the end of the frame, and the bot hears
    // its exit then, while the cell can still be named.
    struct Eater : Component {
        void OnTriggerEnter(Collider& other) override { GameObject::Destroy(&other.gameObject()); }
    };
    Bot bot = MakeBot({0, 0, 0});
    bot.Object->AddComponent<Eater>();
    MakeCell({0, 0, 0});
    MakeCell({0, 0.2f, 0});
    Step(3);
    EXPECT_EQ(bot.Log->Calls, (Calls{"enter:Cell", "enter:Cell", "exit:Cell", "exit:Cell"}));
    EXPECT_EQ(Physics.OverlapCount(), 0u);
}

TEST_F(PhysicsTriggerSceneTest, DeactivatedObjectsAreSkippedButTheOtherSideHearsTheExit) {
    Bot bot = MakeBot({0, 0, 0});
    GameObject* cell = MakeCell({0, 0, 0});
    auto* cellLog = cell->AddComponent<TriggerLog>();
    Step();
    bot.Object->SetActive(false);
    Step();
    EXPECT_EQ(cellLog->Calls, (Calls{"enter:Bot", "exit:Bot"}));
    EXPECT_EQ(bot.Log->Calls, Calls{"enter:Cell"});
    bot.Object->SetActive(true);
    Step();
    EXPECT_EQ(bot.Log->Calls, (Calls{"enter:Cell", "enter:Cell"}));
}

TEST_F(PhysicsTriggerSceneTest, LayersThatDoNotCollideMakeNoTriggerPairs) {
    Bot bot = MakeBot({0, 0, 0});
    bot.Object->SetLayer(9);
    GameObject* cell = MakeCell({0, 3, 0});
    cell->SetLayer(8);
    Physics.World().SetLayerCollision(8, 9, false);
    cell->transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_TRUE(bot.Log->Calls.empty());
    // The layer is read at step time: moving the cell to a colliding layer makes the pair.
    cell->SetLayer(0);
    Step();
    EXPECT_EQ(bot.Log->Calls, Calls{"enter:Cell"});
}

TEST_F(PhysicsTriggerSceneTest, ATriggerRehomedWhileOverlappingRaisesNothingNew) {
    GameObject* cell = MakeCell({0, 0, 0});
    auto* cellLog = cell->AddComponent<TriggerLog>();
    // Built in a creation scope, as a template is: the trigger exists before the body that adopts it.
    Engine.BeginCreation();
    GameObject* bot = Make("Bot", {0, 0, 0});
    GameObject* sensor = GameObject::Create("Sensor", &bot->transform());
    auto* sphere = sensor->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    Rigidbody* rb = bot->AddComponent<Rigidbody>();
    rb->UseGravity = false;
    Engine.EndCreation();
    ASSERT_EQ(sphere->attachedRigidbody(), rb);
    Step();
    ASSERT_EQ(cellLog->Calls, Calls{"enter:Sensor"});

    // Losing the body rebuilds the trigger as a static collider in the same place: still overlapping.
    GameObject::Destroy(rb);
    Step(3);
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
    EXPECT_EQ(cellLog->Calls, Calls{"enter:Sensor"});
    cell->transform().SetPosition({0, 10, 0});
    Step();
    EXPECT_EQ(cellLog->Calls, (Calls{"enter:Sensor", "exit:Sensor"}));
}
