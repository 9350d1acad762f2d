#pragma once
// Shared life of the bot's reaction components (material, ragdoll, death effect): when the component
// starts it listens to the game state (handling the current one at once unless it is None); on Start it
// listens to every IDamageHandler on its own object; the first damage runs React once. Both subscriptions
// are owned by the reaction and end with it. A reaction on an object without damage handlers never reacts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "flow/GameManager.h"

namespace Quorlin::Dunmarrow {

class IDamageHandler;

class DamageReaction : public engine::Component {
public:
    void OnStart() override;

    void OnGameStateChanged(Casual::SDK::GameManager::GameState gameState);
    // A damage report from one of the handlers; only the first one counts.
    void OnDamage(const engine::Vec3& damagePoint);
    bool IsKilled() const { return _isKilled; }
    // Handlers listened to (tests and diagnostics).
    size_t HandlerCount() const { return _damageHandlers.size(); }

protected:
    virtual void React(const engine::Vec3& damagePoint) = 0;

private:
    void SubscribeHandlers();
    void UnsubscribeHandlers();

    std::vector<engine::Connection> _damageHandlers;  // one per handler listened to
    bool _isKilled = false;
};

}  // namespace Quorlin::Dunmarrow
