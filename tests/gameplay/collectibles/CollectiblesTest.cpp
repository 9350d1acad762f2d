// The fever gauge and banners from their interface templates; coins, keys and the magnet shortcut in a
// level with the fighter.
#include "engine/physics/scene/SphereCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "frame/EquationOfLine.h"
#include "gameplay/bots/BotFixture.h"
#include "gameplay/collectibles/CollectibleItemTrigger.h"
#include "gameplay/collectibles/CollectibleKeyComponent.h"
#include "gameplay/collectibles/CollectiblesMagnit.h"
#include "gameplay/collectibles/Fever.h"
#include "gameplay/collectibles/GUIEffectSpawner.h"

namespace bottest {
namespace {

using namespace Quorlin::Dunmarrow;
using Quorlin::Casual::SDK::EquationOfLine;

// The arguments are the two x values, then the two y values. From (0, 300) to (1, 400), x = 2
// gives 500, beyond the second point, so nothing is clamped. With both x values at 1 there is no
// slope to divide by, and the first y, 3, comes back for whatever x is asked.
TEST(EquationOfLineTest, ThroughItsTwoPointsUnclampedAndFlatWhenVertical) {
    EquationOfLine line(0, 1, 300, 400);
    EXPECT_FLOAT_EQ(line.GetValue(0.5f), 350.0f);
    EXPECT_FLOAT_EQ(line.GetValue(2.0f), 500.0f);
    EXPECT_FLOAT_EQ(EquationOfLine(1, 1, 3, 9).GetValue(5.0f), 3.0f);
}

class FeverTest : public BotFixture {
protected:
    void SetUp() override {
        BotFixture::SetUp();
        fever = Spawn("collectibles/ui_fever", nullptr, {0, 0, 0})->GetComponent<Fever>();
        Frames(1);
    }
    Fever* fever = nullptr;
};

// Powers 0, 0.25 and 0.5 fill along 0.05 + 0.05 * power (0.25 gives 0.0625), while full power
// stands off that line at 0.5. The cases share one gauge, so each starts from the size the
// previous one left; neighbouring powers must differ or the halfway check would find the size
// already reached.
TEST_F(FeverTest, GaugeSizeAndFillFollowThePower) {
    ASSERT_EQ(fever->FillImages().size(), 2u) << "both images named Fill are driven";
    struct Case {
        float power, fill, seconds;
    } cases[] = {{0.5f, 0.075f, 0.3f}, {1.0f, 0.5f, 0.3f}, {0.0f, 0.05f, 1.0f}, {0.25f, 0.0625f, 0.3f}};
    for (const Case& c : cases) {
        // The gauge grows linearly from the template's smallest size to its largest.
        const float size = fever->MinScale + (fever->MaxScale - fever->MinScale) * c.power;
        fever->SetProgress(c.power);
        Seconds(c.seconds * 0.5f);
        EXPECT_NE(fever->RectTransform->SizeDelta.x, size) << "eased, not set: " << c.power;
        // The extra 0.04 s is two frames of slack, so that a tween ending on a frame boundary has
        // finished.
        Seconds(c.seconds * 0.5f + 0.04f);
        EXPECT_NEAR(fever->RectTransform->SizeDelta.x, size, 1e-3f) << c.power;
        EXPECT_NEAR(fever->RectTransform->SizeDelta.y, size, 1e-3f) << c.power;
        for (const auto& image : fever->FillImages()) EXPECT_NEAR(image->FillAmount, c.fill, 1e-4f) << c.power;
    }
}

TEST_F(FeverTest, ShowAndHideFadeTheGauge) {
    auto* group = fever->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f) << "hidden until the fighter is in a zone";
    fever->Show();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    // The fade is still under way 0.1 s after hiding and must be over by 0.3 s.
    fever->Hide();
    Seconds(0.1f);
    EXPECT_GT(group->Alpha, 0.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
}

class BannerTest : public BotFixture {
protected:
    void SetUp() override {
        BotFixture::SetUp();
        banners = Spawn("collectibles/ui_banners", nullptr, {0, 0, 0})->GetComponent<GUIEffectSpawner>();
        Frames(1);
    }
    float Scale(const engine::Ref<engine::GameObject>& banner) { return banner->transform().LocalScale().x; }
    float ZoneAlpha() { return banners->ZoneCleaned->Alpha; }
    GUIEffectSpawner* banners = nullptr;
};

// One play still holds at 2.1 s and is gone by 2.5 s. The second call comes 1.74 s into the first,
// so the check 2.1 s later falls at 3.84 s, when the first play alone would long have faded.
TEST_F(BannerTest, ZoneCleanedFadesInHoldsAndFadesOutAndRestartsWhenAskedAgain) {
    banners->PlayZoneCleaned();
    Seconds(0.24f);
    EXPECT_FLOAT_EQ(ZoneAlpha(), 1.0f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(ZoneAlpha(), 1.0f);
    banners->PlayZoneCleaned();  // restarts: another full hold
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(ZoneAlpha(), 1.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(ZoneAlpha(), 0.0f);
    EXPECT_FALSE(banners->ZoneCleanedPlaying());
}

TEST_F(BannerTest, SizeUpPlaysOutAndBackIgnoringRepeatsAndSuperPowerCutsItShort) {
    EXPECT_FLOAT_EQ(Scale(banners->RectSizeUp), 0.0f);
    banners->PlaySizeUp();
    Seconds(0.4f);
    EXPECT_GT(Scale(banners->RectSizeUp), 0.9f);
    banners->PlaySizeUp();  // dropped: the banner still ends at 0.8 s
    // The banner is now 0.84 s into its first play. Had the repeat restarted it, it would be only
    // 0.44 s in, near its full size.
    Seconds(0.44f);
    EXPECT_FALSE(banners->SizeUpPlaying());
    EXPECT_FLOAT_EQ(Scale(banners->RectSizeUp), 0.0f);

    banners->PlaySizeUp();
    Seconds(0.2f);
    // Size Up is cut 0.2 s in, and the next two checks run without a frame between, so its flag
    // and scale must be cleared within this call.
    banners->PlaySuperPower();
    EXPECT_FALSE(banners->SizeUpPlaying());
    EXPECT_FLOAT_EQ(Scale(banners->RectSizeUp), 0.0f);
    Seconds(0.4f);
    EXPECT_GT(Scale(banners->RectSuperPower), 0.9f);
    Seconds(0.44f);
    EXPECT_FLOAT_EQ(Scale(banners->RectSuperPower), 0.0f);
    banners->PlaySizeUp();  // free again once cut short
    EXPECT_TRUE(banners->SizeUpPlaying());
}

// No game state is raised here, so each test begins before play and calls SetState itself when
// pickups should count.
class PickupTest : public BotFixture {
protected:
    void SetUp() override {
        BotFixture::SetUp();
        MakeFighter({0, 0, 0});
    }
    // Moves the fighter's kinematic body to a point, one physics step.
    void Walk(Vec3 to) {
        fighter->transform().SetPosition(to);
        Frames(1);
    }
};

TEST_F(PickupTest, CoinsFlyIntoTheFighterAndCountOnlyWhilePlaying) {
    // Held through Ref rather than a raw pointer, so that a collected coin, once destroyed, tests
    // false.
    engine::Ref<engine::GameObject> small(Spawn("collectibles/coin_small", &level->transform(), {0, 0.55f, 3}));
    engine::Ref<engine::GameObject> big(Spawn("collectibles/coin_big", &level->transform(), {0, 0.7f, 6}));
    Frames(1);
    Walk({0, 0, 3});
    Seconds(0.2f);
    EXPECT_TRUE(small) << "no level is being played: the coin stays";
    EXPECT_EQ(gm->CurrentCoinsCollected, 0);
    // Steps out of the coin's reach before play starts, so that the walk back is a fresh entry
    // into its trigger.
    Walk({0, 0, 0});

    SetState(GameState::Start);
    Walk({0, 0, 3});
    // The fighter runs off; the coin covers up to 10 units a frame and still arrives.
    for (int i = 1; i <= 5; ++i) Walk({0, 0, 3.0f - 4.0f * i});
    // The fighter has ended at z = 3 - 20 = -17, running away from the big coin at z = 6, so only
    // the small one can have counted.
    EXPECT_FALSE(small);
    EXPECT_EQ(gm->CurrentCoinsCollected, gm->ActiveConfig().CoinsForSmallCoin);
    Walk({0, 0, 6});
    Frames(3);
    EXPECT_FALSE(big);
    EXPECT_EQ(gm->CurrentCoinsCollected, gm->ActiveConfig().CoinsForSmallCoin + gm->ActiveConfig().CoinsForBigCoin);
}

TEST_F(PickupTest, KeysAreTakenOnceAndOnlyWhilePlaying) {
    engine::Ref<engine::GameObject> key(Spawn("collectibles/key", &level->transform(), {0, 0.8f, 3}));
    Frames(1);
    Walk({0, 0, 3});
    Frames(2);
    EXPECT_TRUE(key);
    EXPECT_EQ(gm->CurrentKeysCollected, 0);
    Walk({0, 0, 0});
    SetState(GameState::Start);
    Walk({0, 0, 3});
    Frames(1);
    EXPECT_FALSE(key);
    EXPECT_EQ(gm->CurrentKeysCollected, 1);
    // Leaves and returns to where the key lay: a second entry must not raise the count.
    Walk({0, 0, 0});
    Walk({0, 0, 3});
    EXPECT_EQ(gm->CurrentKeysCollected, 1);
}

TEST_F(PickupTest, MagnetKeyWidensThePickupReach) {
    auto* reach = engine::GameObject::Create("PickupReach", &fighter->transform());
    // The reach carries the fighter's tag, since it is a separate object with its own trigger.
    reach->SetTag("Player");
    auto* sphere = reach->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->Radius = 0.5f;
    reach->AddComponent<CollectiblesMagnit>();
    engine::Ref<engine::GameObject> coin(Spawn("collectibles/coin_small", &level->transform(), {2.5f, 0.55f, 0}));
    // Play is already on, so the coin staying put in the next check is down to distance alone.
    SetState(GameState::Start);
    Seconds(0.2f);
    EXPECT_TRUE(coin) << "out of reach";
    eng.Input().Queue({engine::InputEventType::KeyDown, {}, "9", 0});
    // The press gets a frame of its own before the release is queued.
    Frames(1);
    eng.Input().Queue({engine::InputEventType::KeyUp, {}, "9", 0});
    Seconds(0.7f);
    // At scale 5 the 0.5 radius becomes 2.5, enough to meet the coin lying 2.5 to the side. The
    // 0.7 s covers both the growth and the coin's flight.
    EXPECT_NEAR(reach->transform().LocalScale().x, 5.0f, 1e-3f);
    EXPECT_FALSE(coin) << "pulled in once the reach grew";
    EXPECT_EQ(gm->CurrentCoinsCollected, gm->ActiveConfig().CoinsForSmallCoin);
}

}  // namespace
}  // namespace bottest
