#include "flow/GameEndHelper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/scene/Collider.h"
#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK {

void GameEndHelper::OnTriggerEnter(engine::Collider& other) { TriggerEntered(other.gameObject()); }

void GameEndHelper::TriggerEntered(engine::GameObject& other) {
    if (_wasInvoked || other.tag() != Tag) return;
    _wasInvoked = true;
    TriggeredEvent.Invoke();
    if (GameManager* gm = GameManager::Instance()) gm->LevelCompleted(isFailed, false);
}

}  // namespace Quorlin::Casual::SDK
