/*
 * Turns the first entry of an object with the configured tag into the end of the level: the
 * trigger's own event is raised first, then the outcome goes to the game manager if there is one.
 */
#include "flow/GameEndHelper.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/Collider.h"
#include "engine/render/scene/RenderFields.h"
#include "flow/GameManager.h"
#include "frame/ConfigEnumNames.h"

namespace Quorlin::Casual::SDK {

void GameEndHelper::OnTriggerEnter(engine::Collider& other) { TriggerEntered(other.gameObject()); }

void GameEndHelper::TriggerEntered(engine::GameObject& other) {
    if (_wasInvoked || other.tag() != Tag) return;
    // Set before the event is raised, so a further entry during it is ignored.
    _wasInvoked = true;
    TriggeredEvent.Invoke();
    if (GameManager* gm = GameManager::Instance()) gm->LevelCompleted(isFailed, false);
}

void GameEndHelper::RegisterType() {
    engine::Register<GameEndHelper>("GameEndHelper")
        .Field("isFailed", &GameEndHelper::isFailed)
        .Field("Tag", &GameEndHelper::Tag)
        .Field("TriggeredEvent", &GameEndHelper::TriggeredEvent)
        .Method("ResetInvoker", &GameEndHelper::ResetInvoker);
}

}  // namespace Quorlin::Casual::SDK
