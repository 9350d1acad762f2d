#pragma once
// Reward particles. Unfinished: no templates yet.
#include "frame/GenericMBSingletone.h"

namespace Quorlin::Casual::SDK {

class ParticleController : public AppSDK::Core::GenericMBSingletone<ParticleController> {
public:
    void PlayCoinsCollectedOnPlayer();
    void PlayKeysCollectedOnPlayer();
    void PlaySkinUnlocked();
};

}  // namespace Quorlin::Casual::SDK
