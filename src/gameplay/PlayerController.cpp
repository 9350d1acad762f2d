#include "gameplay/PlayerController.h"

namespace Quorlin::Casual::SDK {

// TODO(player): reset the mover, joystick, ragdoll and the level's GameEndHelper.
void PlayerController::ResetPlayer() { CurrentProgressionPoints = 0; }
// TODO(player): start the camera damping, zones' effectors and movement on Start.
void PlayerController::OnStartGameHandler(GameManager::GameState gameState) { (void)gameState; }

}  // namespace Quorlin::Casual::SDK
