// Reward effects: coins and keys burst on the fighter and travel with it, the shipped templates load,
// and a spawned effect removes itself once its particles have died.
#include "app/GameTypes.h"
#include "engine/assets/Resources.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "feedback/FeedbackTypes.h"
#include "feedback/ParticleController.h"
#include "flow/FlowFixture.h"
#include "frame/GameSystems.h"

namespace {

using namespace Quorlin::Casual::SDK;

class ParticleControllerTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The types are registered and the content root is set before any test loads a template by
        // its relative name.
        RegisterGameTypes();
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        Quorlin::AppSDK::InstallGameSystems(eng);  // the renderer simulates particles headless
        particles = engine::GameObject::Create("Feedback")->AddComponent<ParticleController>();
    }
    ParticleController* particles = nullptr;
};

TEST_F(ParticleControllerTest, CollectedEffectsSpawnOnTheFighterAndRemoveThemselves) {
    particles->_particleConfig.CoinsParticleTemplate = engine::Resources::Load("fx/coins_collected");
    particles->_particleConfig.KeysTemplate = engine::Resources::Load("fx/keys_collected");
    ASSERT_TRUE(particles->_particleConfig.CoinsParticleTemplate && particles->_particleConfig.KeysTemplate);
    Start();
    gm->StartGame();
    // The effects are not played directly. Raising the counts through the game manager must reach
    // the particle controller by itself.
    gm->IncreaseCoins(1);
    gm->IncreaseKeys();
    // Refers to the fighter's live child list. The coins were collected first, so their effect is
    // child 0 and the keys' effect is child 1.
    auto& children = player->gameObject().transform().Children();
    ASSERT_EQ(children.size(), 2u);
    engine::GameObject& coins = *children[0];
    EXPECT_EQ(coins.name(), "FX_CoinsCollected");

    // It moves with the fighter.
    player->gameObject().transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(coins.transform().Position().x, 5.0f, 1e-4);

    // Three frames, or 0.05 s, are enough for the burst to have emitted while its particles are
    // still alive.
    eng.RunFrames(3, 1.0f / 60.0f);
    auto* system = coins.GetComponent<engine::ParticleSystemComponent>();
    ASSERT_TRUE(system);
    EXPECT_FALSE(system->System().Particles().empty());
    // 300 frames are 5 s, by which time both effects must be gone. The references to the coin
    // effect are dead from here on, so the check goes through the fighter's child list.
    eng.RunFrames(60 * 5, 1.0f / 60.0f);
    EXPECT_TRUE(player->gameObject().transform().Children().empty());
}

TEST_F(ParticleControllerTest, EmptyTemplatesAndAMissingFighterSpawnNothing) {
    Start();
    // Empties only the game manager's reference. The fighter object itself still exists, so its
    // child list can be checked at the end.
    gm->CurrentPlayerController = engine::Ref<PlayerController>();
    // With this template set, only the missing fighter can stop the coin effect. The test sets no
    // template for the other calls, and PlayScoreIncrease is even given a valid object to spawn
    // on.
    particles->_particleConfig.CoinsParticleTemplate = engine::Resources::Load("fx/coins_collected");
    particles->PlayCoinsCollectedOnPlayer();
    particles->PlayKeysCollectedOnPlayer();
    particles->PlaySkinUnlocked();
    particles->PlayScoreIncrease(&player->gameObject(), 5);
    EXPECT_TRUE(player->gameObject().transform().Children().empty());
}

}  // namespace
