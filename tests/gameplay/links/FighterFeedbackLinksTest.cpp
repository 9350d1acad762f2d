// The shipped fighter in real frames with the scene's fever meter, banners and attack effect pool: power
// from kills moves the meter and pops the banners at their thresholds, and a strike spawns its pooled
// effect, which goes back to the pool once it has died out.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/UiImage.h"
#include "gameplay/attacks/BaseAttack.h"
#include "gameplay/attacks/CharacterAnimatorHandler.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/attacks/ParticlesPool.h"
#include "gameplay/collectibles/Fever.h"
#include "gameplay/collectibles/GUIEffectSpawner.h"
#include "gameplay/fighter/FighterFixture.h"

namespace arenaplay {

using fightertest::FighterArenaFixture;
using namespace Quorlin::Casual::SDK;
using Quorlin::AppSDK::Core::GamePrefs;

using namespace Quorlin::Dunmarrow;
using engine::Vec2;

namespace {
constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr Vec2 UP_THE_SCREEN{0.5f, 0.38f};
}  // namespace

class FeedbackLinksFixture : public FighterArenaFixture {
protected:
    // The interface singletons and the effect pool, as the main scene holds them, then the level.
    void StartWithScene() {
        engine::GameObject* hud = engine::GameObject::Create("GameplayHud");
        hud->AddComponent<engine::Canvas>();
        hud->AddComponent<engine::RectTransform>();
        ASSERT_NE(engine::Instantiate(engine::Resources::Load("collectibles/ui_fever"), &hud->transform()), nullptr);
        ASSERT_NE(engine::Instantiate(engine::Resources::Load("collectibles/ui_banners"), &hud->transform()), nullptr);
        auto* pool = engine::GameObject::Create("Particles")->AddComponent<ParticlesPool>();
        pool->Effects = {{"VFX_Hit", engine::Resources::Load("arena/fx_hit"), 2},
                         {"VFX_Impact_02", engine::Resources::Load("arena/fx_ring_impact"), 0}};
        ASSERT_EQ(pool->Declare(), 2);
        ASSERT_NO_FATAL_FAILURE(Start());
        attack = Player()->GetComponent<CharacterAttack>();
        ASSERT_NE(attack, nullptr);
        fever = Fever::Instance();
        banners = GUIEffectSpawner::Instance();
        ASSERT_NE(fever, nullptr);
        ASSERT_NE(banners, nullptr);
        ASSERT_FALSE(fever->FillImages().empty());
    }
    float Fill() const { return fever->FillImages().front()->FillAmount; }

    CharacterAttack* attack = nullptr;
    Fever* fever = nullptr;
    GUIEffectSpawner* banners = nullptr;
};

TEST_F(FeedbackLinksFixture, KillsMoveTheFeverFillAndPopTheBannersAtTheirThresholds) {
    ASSERT_NO_FATAL_FAILURE(StartWithScene());
    Down(CENTRE);  // starts play, so the controller is driven every frame
    ASSERT_FALSE(gm->GameOver);
    Frames(60);  // the start's reset has brought the meter to its empty fill
    const float empty = Fever::MIN_FILL;
    EXPECT_NEAR(Fill(), empty, 1e-3f);

    struct Step {
        float power;
        float fill;   // meter fill once the rise has finished
        bool sizeUp;  // the size-up banner pops in the frame after the kill
        bool superPower;
    };
    const float span = Fever::MAX_FILL - Fever::MIN_FILL;
    const std::vector<Step> steps = {
        {10, Fever::MIN_FILL + 0.1f * span, false, false},
        {20, Fever::MIN_FILL + 0.3f * span, true, false},
        {30, Fever::MIN_FILL + 0.6f * span, true, false},
        {40, Fever::FULL_FILL, false, true},
    };
    float total = 0;
    for (const Step& s : steps) {
        total += s.power;
        SCOPED_TRACE("power " + std::to_string(total));
        Player()->IncrementPower(s.power);
        Frames(1);
        EXPECT_EQ(banners->SizeUpPlaying(), s.sizeUp);
        EXPECT_EQ(banners->SuperPowerPlaying(), s.superPower);
        Frames(50);  // the rise (0.3 s) and any banner (0.8 s) have finished
        EXPECT_NEAR(Fill(), s.fill, 1e-3f);
        EXPECT_FALSE(banners->SizeUpPlaying());
    }
    // The release at full power spends the power: the meter drains back to its empty fill.
    Up(UP_THE_SCREEN);
    EXPECT_FLOAT_EQ(attack->Power(), 0.0f);
    Frames(80);
    EXPECT_NEAR(Fill(), empty, 1e-3f);
}

TEST_F(FeedbackLinksFixture, TheShippedFighterNamesPooledEffects) {
    ASSERT_NO_FATAL_FAILURE(StartWithScene());
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    for (const auto& kind : attack->Attacks) {
        ASSERT_NE(kind, nullptr);
        EXPECT_FALSE(kind->AttackEffectPrefName.empty());
        EXPECT_TRUE(pool->HasPool(kind->AttackEffectPrefName)) << kind->AttackEffectPrefName;
    }
}

TEST_F(FeedbackLinksFixture, AStrikeSpawnsItsPooledEffectWhichReturnsWhenSpent) {
    ASSERT_NO_FATAL_FAILURE(StartWithScene());
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    const std::string effect = attack->Attacks[attack->DefaultAttackID]->AttackEffectPrefName;
    EXPECT_EQ(pool->IdleCount(effect), 2) << "prewarmed";
    int ends = 0;
    attack->CharacterAnimatorHandler->OnAttack.AddListener([&](bool endAnim) { ends += endAnim; });

    Down(CENTRE);
    Drag(UP_THE_SCREEN);
    Frames(40);
    Up(UP_THE_SCREEN);
    int peak = 0;
    for (int i = 0; i < 150 && ends == 0; ++i) {
        Frames(1);
        peak = std::max(peak, pool->ActiveCount(effect));
    }
    ASSERT_EQ(ends, 1);
    EXPECT_EQ(peak, 1) << "one effect per strike, taken from the pool";
    Frames(150);  // the burst dies out well within 3 s
    EXPECT_EQ(pool->ActiveCount(effect), 0);
    EXPECT_EQ(pool->IdleCount(effect), 2) << "the effect went back instead of being made anew";
}

}  // namespace arenaplay
