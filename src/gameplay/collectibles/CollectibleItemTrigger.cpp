/*
 * Moves a touched coin into the fighter and credits it on arrival. OnTriggerEnter only starts the
 * flight; OnFrame does the moving, the crediting and the removal.
 */
#include "gameplay/collectibles/CollectibleItemTrigger.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/Collider.h"
#include "flow/GameManager.h"
#include "gameplay/fighter/PlayerController.h"

namespace Quorlin::Casual::SDK {

void CollectibleItemTrigger::OnStart() {
    // Squared once so that OnFrame can compare without a square root; changing the distance after
    // start has no effect.
    _stopMoveToPlayerDistanceSqr = StopMoveToPlayerDistance * StopMoveToPlayerDistance;
}

void CollectibleItemTrigger::OnTriggerEnter(engine::Collider& other) {
    if (_used || !other.CompareTag(PLAYER_TAG)) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GameOver) return;
    _used = true;
    _running = true;
}

void CollectibleItemTrigger::OnFrame() {
    if (!_running) return;
    GameManager* gm = GameManager::Instance();
    PlayerController* player = PlayerController::Current();
    if (!player) return;  // waits for a fighter rather than flying nowhere
    const engine::Vec3 target = player->transform().Position();
    const engine::Vec3 position = transform().Position();
    const engine::Vec3 d = target - position;
    // The test is strict, so the stop distance must be above zero for a coin to be credited. With
    // the defaults and a fighter standing 25 units away, the coin closes to 15, 5 and 0, and is
    // credited on the fourth frame.
    if (glm::dot(d, d) < _stopMoveToPlayerDistanceSqr) {
        // Cleared first, so another frame before the object is gone could not credit the coin
        // twice.
        _running = false;
        gm->IncreaseCoins(isBigItem);
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    transform().SetPosition(engine::math::MoveTowards(position, target, MoveSpeed));
}

void CollectibleItemTrigger::RegisterType() {
    engine::Register<CollectibleItemTrigger>("CollectibleItemTrigger")
        .Field("isBigItem", &CollectibleItemTrigger::isBigItem)
        .Field("StopMoveToPlayerDistance", &CollectibleItemTrigger::StopMoveToPlayerDistance)
        .Field("MoveSpeed", &CollectibleItemTrigger::MoveSpeed);
}

}  // namespace Quorlin::Casual::SDK
