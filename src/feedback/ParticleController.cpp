#include "feedback/ParticleController.h"

namespace Quorlin::Casual::SDK {

// TODO(particles): instantiate the effect templates on the player / the garage root.
void ParticleController::PlayCoinsCollectedOnPlayer() {}
void ParticleController::PlayKeysCollectedOnPlayer() {}
void ParticleController::PlaySkinUnlocked() {}

}  // namespace Quorlin::Casual::SDK
