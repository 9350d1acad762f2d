#include "gameplay/bots/CellImpactDamageHandler.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "flow/GameManager.h"
#include "gameplay/bots/BotArmour.h"
#include "gameplay/bots/BotFieldNames.h"
#include "gameplay/fighter/PlayerController.h"

namespace Quorlin::Dunmarrow {

void CellImpactDamageHandler::OnTriggerEnter(engine::Collider& other) {
    if (_isKilled || other.tag() != Tag) return;
    if (auto* armour = GetComponent<BotArmour>(); armour && !armour->Yields()) {
        armour->Deflect();
        return;
    }
    Kill(other.transform().Position());
}

void CellImpactDamageHandler::Kill(const engine::Vec3& hitFrom) {
    if (_isKilled) return;
    _isKilled = true;
    // The body lies where it fell until it is cleared away; it must not still count as a bot touching
    // the fighter, or walking over a kill would lose the level.
    for (engine::Collider* own : gameObject().GetComponents<engine::Collider>())
        if (own->isTrigger) own->SetEnabled(false);
    _onDamage.Invoke(hitFrom);
    OnDamageDelayedEvent.Invoke();
    if (auto* player = Casual::SDK::PlayerController::Current()) player->IncrementPower(FillPlayerFeverValue);
}

void CellImpactDamageHandler::RegisterType() {
    engine::Register<CellImpactDamageHandler>("CellImpactDamageHandler")
        .Field("Tag", &CellImpactDamageHandler::Tag)
        .Field("OnDamageDelayedEvent", &CellImpactDamageHandler::OnDamageDelayedEvent)
        .Field("FillPlayerFeverValue", &CellImpactDamageHandler::FillPlayerFeverValue);
}

}  // namespace Quorlin::Dunmarrow
