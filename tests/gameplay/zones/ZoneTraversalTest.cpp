// Zone numbering, entry/exit volumes, the jump timeline and the effector initialiser.
#include <climits>

#include "../ArenaFixture.h"
#include "deform/EffectorVal.h"
#include "deform/ObjectRippleDeformer.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "engine/physics/scene/Collider.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/zones/CharacterBridgeHandler.h"
#include "gameplay/zones/CharacterJumper.h"
#include "gameplay/zones/LevelEffectorInitializer.h"
#include "gameplay/zones/WallActivator.h"

namespace arenatest {

// Checks the zones from numbering to traversal: how zones are linked, what the entry and exit
// volumes switch, when each step of a jump happens, and how the effector initialiser and the
// rising wall behave. Tests add zones through the shared fixture, and NumberZones must run after
// the last one is added, since it links each zone to its successor and shuts the last. The fighter
// is then placed on a trigger and frames are run so that the contact registers. Listeners record
// fever and camera events, so order and count can be compared as well as state.
TEST_F(ArenaFixture, NumberingLinksZonesAndClosesTheLast) {
    AddZone(true);
    AddZone(true);
    LevelZone* last = AddZone(true);
    NumberZones();
    auto& z0 = *zones[0];
    EXPECT_EQ(z0.InTrigger->ZoneID, 0);
    EXPECT_EQ(z0.OutTrigger->NextZoneID, 1);
    EXPECT_EQ(z0.Jumper->ToZoneId, 1);
    EXPECT_EQ(zones[1]->OutTrigger->ZoneID, 1);
    EXPECT_EQ(zones[1]->Jumper->ToZoneId, 2);
    // With three zones the links run 0 to 1 and 1 to 2; the last has no successor, so its exit
    // gets INT_MAX as a marker and is switched off together with its jumper.
    EXPECT_EQ(last->OutTrigger->NextZoneID, INT_MAX);
    EXPECT_FALSE(last->OutTrigger->gameObject().activeSelf());
    EXPECT_FALSE(last->Jumper->gameObject().activeSelf());
}

// Two zones without jumpers and a fighter parked away from the volumes. The fever vector keeps one
// entry per event, true for show and false for hide, so a repeated or reversed event fails the
// comparison.
class VolumeTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        AddZone();
        AddZone();
        NumberZones();
        for (LevelZone* z : zones) {
            auto* d = z->CellsRoot->AddComponent<ObjectTransformEffectorDeformer>();
            z->ObjectTransformEffectorDeformer = d;
        }
        fighter = MakeFighter({-20, 0, 0});
        attack = fighter->AddComponent<CharacterAttack>();
        handler = fighter->AddComponent<CharacterBridgeHandler>();
        handler->CharacterAttack = attack;
        handler->OnShowFever.AddListener([this] { fever.push_back(true); });
        handler->OnHideFever.AddListener([this] { fever.push_back(false); });
        Frames(2);
    }
    // Moves the fighter onto a volume and back off it.
    void Cross(InOutTrigger* volume) {
        fighter->transform().SetPosition(volume->transform().Position());
        Frames(2);
        // Going back to the parking spot ends the contact, so the next Cross makes a fresh one
        // even on the same volume.
        fighter->transform().SetPosition({-20, 0, 0});
        Frames(2);
    }
    engine::GameObject* fighter = nullptr;
    CharacterAttack* attack = nullptr;
    CharacterBridgeHandler* handler = nullptr;
    std::vector<bool> fever;
};

TEST_F(VolumeTest, EntrySwitchesTheZoneOnAndActsOnce) {
    LevelZone& z0 = *zones[0];
    // Switched off first, so finding the attack active afterwards proves that the entry volume
    // turned it on.
    attack->SetActive(false);
    Cross(z0.InTrigger.Get());
    EXPECT_TRUE(z0.ObjectTransformEffectorDeformer->IsActive());
    EXPECT_TRUE(z0.Bots->IsActive());
    EXPECT_TRUE(attack->IsActive());
    EXPECT_TRUE(z0.InBlocker->activeSelf());
    // Cross both enters and leaves the volume, yet only one event is recorded: leaving an entry
    // volume does nothing.
    EXPECT_EQ(fever, std::vector<bool>{true});
    EXPECT_FALSE(z0.InTrigger->GetComponent<engine::Collider>()->enabled());

    // Undone by hand, so a second activation by the same volume would be visible. The volume's
    // collider was disabled on first contact, which is why crossing it again changes nothing.
    z0.ObjectTransformEffectorDeformer->Activate(false);
    Cross(z0.InTrigger.Get());  // the volume is spent
    EXPECT_FALSE(z0.ObjectTransformEffectorDeformer->IsActive());
    EXPECT_EQ(fever.size(), 1u);
}

TEST_F(VolumeTest, ExitSwitchesOffAndOpensTheNextZone) {
    LevelZone& z0 = *zones[0];
    LevelZone& z1 = *zones[1];
    // The entry comes first because it switches the zone, the bots and the attack on; without it
    // the false values below would not show a change.
    Cross(z0.InTrigger.Get());
    Cross(z0.OutTrigger.Get());
    EXPECT_FALSE(z0.ObjectTransformEffectorDeformer->IsActive());
    EXPECT_FALSE(z0.Bots->IsActive());
    EXPECT_FALSE(attack->IsActive());
    EXPECT_TRUE(z0.OutBlocker->activeSelf());
    EXPECT_TRUE(z1.ZoneProxy->activeSelf());
    EXPECT_EQ(fever, (std::vector<bool>{true, false}));
}

TEST_F(VolumeTest, LastExitSwitchesOffButOpensNothing) {
    LevelZone& z1 = *zones[1];
    z1.OutTrigger->gameObject().SetActive(true);  // authored active despite being last
    Cross(z1.InTrigger.Get());
    Cross(z1.OutTrigger.Get());
    EXPECT_FALSE(z1.ObjectTransformEffectorDeformer->IsActive());
    EXPECT_FALSE(attack->IsActive());
    // In a middle zone the exit blocker closes behind the fighter. Here there is no next zone to
    // go on to, so it stays open, while the deformer, the attack and the meter are still switched
    // off.
    EXPECT_FALSE(z1.OutBlocker->activeSelf());
    EXPECT_EQ(fever, (std::vector<bool>{true, false}));
}

// One zone with a jumper and one to land in, with listeners on the camera events in place of a
// camera. The times in the test are seconds after the touch: departure at 2, landing at 7, camera
// end at 9, control back at 10.3.
class JumpTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        AddZone(true);
        AddZone();
        NumberZones();
        for (LevelZone* z : zones) {
            z->ObjectTransformEffectorDeformer = z->CellsRoot->AddComponent<ObjectTransformEffectorDeformer>();
            z->SineDeformer = z->CellsRoot->AddComponent<ObjectRippleDeformer>();
            z->SineDeformer->SetEnabled(false);
        }
        // The target zone starts inactive, because the jump itself has to activate it on the way.
        controller->Zones[1]->gameObject().SetActive(false);
        fighter = MakeFighter({0, 0, 0});
        attack = fighter->AddComponent<CharacterAttack>();
        jumper = fighter->AddComponent<CharacterJumper>();
        jumper->CharacterAttack = attack;
        jumper->OnCameraJumpStart.AddListener([this] { camera.push_back({engine::Time::time(), true}); });
        jumper->OnCameraJumpEnd.AddListener([this] { camera.push_back({engine::Time::time(), false}); });
        Frames(2);
    }
    engine::GameObject* fighter = nullptr;
    CharacterAttack* attack = nullptr;
    CharacterJumper* jumper = nullptr;
    // Time and kind of each camera event, true for the start and false for the end.
    std::vector<std::pair<float, bool>> camera;
};

TEST_F(JumpTest, FlightFollowsTheTimeline) {
    LevelZone& z0 = *zones[0];
    LevelZone& z1 = *zones[1];
    const Vec3 start = z0.Jumper->transform().Position();
    const Vec3 target = z1.Spawner->transform().Position();
    fighter->transform().SetPosition(start);
    Frames(2);  // the touch
    const float t0 = engine::Time::time();
    ASSERT_TRUE(jumper->IsJumping());
    EXPECT_EQ(body->jumps, 1);
    // Kinematic during the flight, so physics does not pull the fighter off its path; it is
    // released again when control returns.
    EXPECT_TRUE(fighter->GetComponent<engine::Rigidbody>()->IsKinematic);
    EXPECT_FALSE(attack->IsActive());
    EXPECT_FALSE(z0.ObjectTransformEffectorDeformer->enabled());
    EXPECT_TRUE(z0.SineDeformer->enabled());
    // The middle waypoint lies halfway along z between the jumper and the next zone's spawner.
    EXPECT_NEAR(jumper->Waypoints()[1].z, (start.z + target.z) / 2, 1e-3f);
    // Facing along the flat direction of travel.
    const Vec3 dir = glm::normalize(Vec3(target.x - start.x, 0, target.z - start.z));
    // Both vectors have length 1, so a dot product of 1 means the same direction. The height
    // difference is left out of dir because the fighter turns only about the vertical.
    EXPECT_NEAR(glm::dot(body->rotation->transform().Forward(), dir), 1.0f, 1e-3f);

    auto runUntil = [&](float t) {
        while (engine::Time::time() - t0 < t - 1e-4f) Frames(1);
    };
    runUntil(1.9f);  // still waiting out the delay, near the jumper
    EXPECT_LT(glm::distance(fighter->transform().Position(), start), 0.6f);
    EXPECT_FALSE(z1.gameObject().activeSelf());
    // The flight runs from 2 s to 7 s, so its middle is at (2 + 7) / 2 = 4.5 s. The half unit of
    // tolerance absorbs the frames between the touch and t0.
    runUntil(4.5f);  // half way: constant speed along a straight line
    const Vec3 mid = fighter->transform().Position();
    EXPECT_NEAR(glm::distance(mid, (start + target) * 0.5f), 0.0f, 0.5f);
    EXPECT_TRUE(z1.gameObject().activeSelf());  // switched on from the first waypoint
    runUntil(7.1f);
    EXPECT_NEAR(glm::distance(fighter->transform().Position(), target), 0.0f, 1e-3f);
    EXPECT_FALSE(z0.gameObject().activeSelf());  // the zone left behind, at landing
    // Landing does not give control back: the attack stays off past the camera's end at 9 s and
    // returns only at 10.3 s.
    EXPECT_FALSE(attack->IsActive());
    runUntil(9.1f);
    ASSERT_EQ(camera.size(), 2u);
    EXPECT_NEAR(camera[1].first - t0, 9.0f, 0.1f);
    EXPECT_FALSE(attack->IsActive());
    runUntil(10.4f);
    EXPECT_TRUE(attack->IsActive());
    EXPECT_FALSE(fighter->GetComponent<engine::Rigidbody>()->IsKinematic);
    // Movement is locked once and released once. A second lock or release during the flight would
    // add an entry here.
    EXPECT_EQ(body->moves, (std::vector<bool>{false, true}));
    EXPECT_FALSE(jumper->IsJumping());
}

TEST_F(ArenaFixture, InitializerGivesEveryZoneADeformerAgainOnEachStart) {
    AddZone();
    AddZone();
    auto* effector = engine::GameObject::Create("Effector");
    effector->AddComponent<EffectorVal>();
    auto* init = engine::GameObject::Create("Fighter")->AddComponent<LevelEffectorInitializer>();
    init->Effector = effector;
    init->Initialize();
    EXPECT_EQ(effector->transform().Parent(), &level->transform());
    LevelZone& z0 = *zones[0];
    LevelZone& z1 = *zones[1];
    EXPECT_TRUE(z0.ObjectTransformEffectorDeformer->IsActive());
    // Only the first zone's deformer starts active; a later zone waits until its entry volume is
    // crossed.
    EXPECT_FALSE(z1.ObjectTransformEffectorDeformer->IsActive());
    EXPECT_EQ(z0.ObjectTransformEffectorDeformer->TranslateY, 10.0f);
    auto* first = z0.ObjectTransformEffectorDeformer.Get();
    init->Initialize();  // a revive: one more each, the newest named
    EXPECT_EQ(z0.CellsRoot->GetComponents<ObjectTransformEffectorDeformer>().size(), 2u);
    EXPECT_NE(z0.ObjectTransformEffectorDeformer.Get(), first);
    // Nothing is removed on a second run: each zone gains a component and its field moves to the
    // new one, while the first deformer stays active. Code that needs the current deformer must
    // therefore go through the field and not through a component search.
    EXPECT_TRUE(first->IsActive());
}

TEST_F(ArenaFixture, WallRisesToJustShortOfItsTargetsAndStops) {
    auto* wall = engine::GameObject::Create("Wall");
    for (int i = 0; i < 3; ++i)
        engine::GameObject::Create("Block", &wall->transform())->transform().SetLocalPosition({float(i), 0, 0});
    auto* activator = wall->AddComponent<WallActivator>();
    // A wall without blocks has nothing to raise but must still switch itself off.
    auto* empty = engine::GameObject::Create("Empty")->AddComponent<WallActivator>();
    Frames(60);
    EXPECT_FALSE(activator->enabled());
    EXPECT_FALSE(empty->enabled());
    EXPECT_GE(activator->Progress(), 0.95f);
    for (auto* block : wall->transform().Children()) {
        const float y = block->transform().LocalPosition().y;
        // Blocks rise from 0 and may stop at 95% of the way. For the lowest target, 0.5, that is
        // 0.475, less a small rounding margin; the upper limit of 1.5 is never reached.
        EXPECT_GT(y, 0.5f * 0.95f - 1e-3f);
        EXPECT_LT(y, 1.5f);
    }
}

}  // namespace arenatest
