#pragma once
// What the game flow asks of the fighter: the reset between levels, the state changes it answers, and
// the progression points that finish a level. The fighter lives in gameplay above the flow and
// implements this; GameManager holds the current one (CurrentPlayerController).
#include "engine/core/Component.h"
#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK {

class PlayerView : public engine::Component {
public:
    // Listener of GameManager::OnGameStateChanged, registered at every player reset.
    virtual void OnStartGameHandler(GameManager::GameState gameState) = 0;
    // Back to the origin with progression, movement, joystick and ragdoll reset.
    virtual void ResetPlayer() = 0;
    // One more progression point, reported as a percentage of the level's need.
    virtual void IncreaseProgress() = 0;
    // Progression points gained in the current level.
    virtual int ProgressionPoints() const = 0;
};

}  // namespace Quorlin::Casual::SDK
