#include "flow/GameEndHelper.h"

#include "engine/core/GameObject.h"
#include "flow/GameManager.h"

// The collider component comes with the physics module; until its header exists the trigger can only
// be driven through TriggerEntered.
#if __has_include("engine/physics/Collider.h")
#include "engine/physics/Collider.h"
#define DM_GAME_END_HAS_COLLIDER 1
#endif

namespace Quorlin::Casual::SDK {

void GameEndHelper::OnTriggerEnter(engine::Collider& other) {
#ifdef DM_GAME_END_HAS_COLLIDER
    TriggerEntered(other.gameObject());
#else
    (void)other;
#endif
}

void GameEndHelper::TriggerEntered(engine::GameObject& other) {
    if (_wasInvoked || other.tag() != Tag) return;
    _wasInvoked = true;
    TriggeredEvent.Invoke();
    if (GameManager* gm = GameManager::Instance()) gm->LevelCompleted(isFailed, false);
}

}  // namespace Quorlin::Casual::SDK
