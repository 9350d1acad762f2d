#pragma once
// The fighter's controller. Unfinished: only what GameManager calls.
#include "engine/core/Component.h"
#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK {

class PlayerController : public engine::Component {
public:
    int CurrentProgressionPoints = 0;  // progression points gained in the current level

    // Back to the origin with progression, movement, joystick and ragdoll reset.
    void ResetPlayer();
    // Listener of GameManager::OnGameStateChanged, registered at every player reset.
    void OnStartGameHandler(GameManager::GameState gameState);
};

}  // namespace Quorlin::Casual::SDK
