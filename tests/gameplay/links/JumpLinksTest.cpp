// The jumper and the zone handler reach the scene's camera offset changer and fever meter directly.
#include <gtest/gtest.h>

#include "camera/CameraOffsetChanger.h"
#include "deform/ObjectRippleDeformer.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/ArenaFixture.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/collectibles/Fever.h"
#include "gameplay/zones/CharacterBridgeHandler.h"
#include "gameplay/zones/CharacterJumper.h"

namespace arenatest {

// Flies the jumper and crosses the zone volumes, then reads the outcome from the camera offset
// changer and from the fever meter's alpha instead of from listeners. SetUp builds two numbered
// zones, both scene objects and a fighter carrying the attack and the jumper, and the tests then
// drive everything by moving the fighter onto a trigger and running frames. Flight times count
// from a t0 taken once the touch has registered. The last test builds its own scene without camera
// or meter.
class JumpLinksTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        AddZone(true);
        AddZone();
        NumberZones();
        for (LevelZone* z : zones) {
            z->ObjectTransformEffectorDeformer = z->CellsRoot->AddComponent<ObjectTransformEffectorDeformer>();
            z->SineDeformer = z->CellsRoot->AddComponent<ObjectRippleDeformer>();
            // The ripple has to start off, because take-off is what enables it on the zone being
            // left.
            z->SineDeformer->SetEnabled(false);
        }
        controller->Zones[1]->gameObject().SetActive(false);
        changer = engine::GameObject::Create("CM FollowCamera")->AddComponent<CameraOffsetChanger>();
        auto* gauge = engine::GameObject::Create("Fever");
        group = gauge->AddComponent<engine::CanvasGroup>();
        // Starts fully visible, so a drop to 0 can only come from a fade out.
        group->Alpha = 1.0f;
        gauge->AddComponent<Fever>();
        fighter = MakeFighter({0, 0, 0});
        attack = fighter->AddComponent<CharacterAttack>();
        jumper = fighter->AddComponent<CharacterJumper>();
        jumper->CharacterAttack = attack;
        Frames(2);
    }
    // Runs frames until `t` seconds after `t0`.
    void RunUntil(float t0, float t) {
        while (engine::Time::time() - t0 < t - 1e-4f) Frames(1);
    }

    CameraOffsetChanger* changer = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* fighter = nullptr;
    CharacterAttack* attack = nullptr;
    CharacterJumper* jumper = nullptr;
};

TEST_F(JumpLinksTest, AJumpFilmsInJumpModeAndHidesTheFeverUntilControlReturns) {
    fighter->transform().SetPosition(zones[0]->Jumper->transform().Position());
    Frames(2);  // the touch
    const float t0 = engine::Time::time();
    ASSERT_TRUE(jumper->IsJumping());
    EXPECT_TRUE(changer->InJumpMode());
    Frames(20);
    EXPECT_NEAR(group->Alpha, 0.0f, 1e-3f) << "the meter fades out for the flight";
    RunUntil(t0, 8.9f);  // landed at 7 s; the camera keeps its jump framing 2 s more
    EXPECT_TRUE(changer->InJumpMode());
    // Landing at 7 s plus 2 s of kept framing ends jump mode at 9 s, and the checks at 8.9 s and
    // 9.1 s bracket that moment.
    RunUntil(t0, 9.1f);
    EXPECT_FALSE(changer->InJumpMode());
    // The meter follows control and not the camera, so it is still hidden after the camera has
    // left jump mode.
    EXPECT_NEAR(group->Alpha, 0.0f, 1e-3f);
    RunUntil(t0, 10.7f);  // control back at 10.3 s, then the 0.25 s fade in
    EXPECT_FALSE(jumper->IsJumping());
    EXPECT_NEAR(group->Alpha, 1.0f, 1e-3f);
}

// Only the zone handler here: the fixture's straight flight would cross the next zone's volumes.
TEST_F(JumpLinksTest, ZoneVolumesShowAndHideTheFever) {
    fighter->transform().SetPosition({0, 0, -10});  // off the entry volume it starts on
    Frames(2);
    fighter->AddComponent<CharacterBridgeHandler>()->CharacterAttack = attack;
    Frames(2);
    // Forced to 0 by hand, since the meter starts visible and a fade in would otherwise not show.
    group->Alpha = 0.0f;
    LevelZone& z0 = *zones[0];
    fighter->transform().SetPosition(z0.InTrigger->transform().Position());
    Frames(20);
    EXPECT_NEAR(group->Alpha, 1.0f, 1e-3f);
    fighter->transform().SetPosition(z0.OutTrigger->transform().Position());
    Frames(20);
    EXPECT_NEAR(group->Alpha, 0.0f, 1e-3f);
}

TEST_F(ArenaFixture, AJumpWithoutCameraRigOrFeverStillFlies) {
    AddZone(true);
    AddZone();
    NumberZones();
    // Starts 5 units away from the jumper, so the listeners are in place before the touch.
    auto* fighter = MakeFighter(zones[0]->Jumper->transform().Position() + Vec3(0, 0, 5));
    auto* jumper = fighter->AddComponent<CharacterJumper>();
    int cameraEvents = 0;
    jumper->OnCameraJumpStart.AddListener([&] { ++cameraEvents; });
    jumper->OnCameraJumpEnd.AddListener([&] { ++cameraEvents; });
    Frames(2);
    fighter->transform().SetPosition(zones[0]->Jumper->transform().Position());
    Frames(2);
    ASSERT_TRUE(jumper->IsJumping());
    eng.RunFrames(600, DT);
    EXPECT_FALSE(jumper->IsJumping());
    // One start and one end: the jumper raises both events even when the scene has no camera
    // changer to act on them.
    EXPECT_EQ(cameraEvents, 2);
}

}  // namespace arenatest
