#pragma once
// Spawns the reward effects: coins and keys collected (on the fighter, so they travel with it), the
// skin-unlocked burst in the skin preview, and a floating "+N" at a collectible. The spawned effects
// remove themselves once their particles have died (the templates carry a self-destroy timer).
#include "feedback/ParticleConfig.h"
#include "frame/GenericMBSingletone.h"

namespace engine {
class GameObject;
}

namespace Quorlin::Casual::SDK {

class ParticleController : public AppSDK::Core::GenericMBSingletone<ParticleController> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    ParticleConfig _particleConfig;

    void PlayCoinsCollectedOnPlayer();
    void PlayKeysCollectedOnPlayer();
    void PlaySkinUnlocked();
    void PlayScoreIncrease(engine::GameObject* collectible, int scoreValue);
};

}  // namespace Quorlin::Casual::SDK
