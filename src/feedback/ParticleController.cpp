/*
 * Places reward effect templates in the scene and does nothing when the template or the object to
 * attach it to is absent. Coins and keys share one helper that parents the effect to the running
 * game's player, while the skin burst is parented to the garage root. The score label alone is
 * placed by position and filled with text after it is spawned.
 */
#include "feedback/ParticleController.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "frame/RunningGame.h"

namespace Quorlin::Casual::SDK {

namespace {

// The player is looked up at each call, so no pointer to a replaced fighter is kept here.
void SpawnOnPlayer(const engine::TemplateRef& tpl) {
    if (!tpl) return;
    engine::GameObject* player = RunningGame::PlayerObject();
    if (!player) return;
    engine::Instantiate(tpl, &player->transform());
}

}  // namespace

void ParticleController::PlayCoinsCollectedOnPlayer() { SpawnOnPlayer(_particleConfig.CoinsParticleTemplate); }

void ParticleController::PlayKeysCollectedOnPlayer() { SpawnOnPlayer(_particleConfig.KeysTemplate); }

void ParticleController::PlaySkinUnlocked() {
    if (!_particleConfig.SkinUnlockedTemplate) return;
    engine::GameObject* root = RunningGame::GarageRootObject();
    if (!root) return;
    engine::Instantiate(_particleConfig.SkinUnlockedTemplate, &root->transform());
}

// The label gets no parent, only the collectible's position at this moment, so it does not depend
// on the collectible afterwards.
void ParticleController::PlayScoreIncrease(engine::GameObject* collectible, int scoreValue) {
    if (!_particleConfig.SimpleCollectibleScore || !collectible) return;
    engine::GameObject* label =
        engine::Instantiate(_particleConfig.SimpleCollectibleScore, nullptr, collectible->transform().Position());
    if (!label) return;
    // A template without a text still appears, only unlabelled; a scoreValue of 5 reads "+5".
    if (auto* text = label->GetComponentInChildren<engine::UiText>(true))
        // Appended rather than "+" + ...: GCC 12 takes that form for an overlapping copy (-Wrestrict).
        text->SetText(std::string("+").append(std::to_string(scoreValue)));
}

// PlayScoreIncrease is not registered, so scene events cannot bind it by name.
void ParticleController::RegisterType() {
    engine::Register<ParticleController>("ParticleController")
        .Base<engine::Component>()
        .Field("_particleConfig", &ParticleController::_particleConfig)
        .Method("PlayCoinsCollectedOnPlayer", &ParticleController::PlayCoinsCollectedOnPlayer)
        .Method("PlayKeysCollectedOnPlayer", &ParticleController::PlayKeysCollectedOnPlayer)
        .Method("PlaySkinUnlocked", &ParticleController::PlaySkinUnlocked);
}

}  // namespace Quorlin::Casual::SDK
