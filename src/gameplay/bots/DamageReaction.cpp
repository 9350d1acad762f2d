#include "gameplay/bots/DamageReaction.h"

#include "engine/core/GameObject.h"
#include "gameplay/fighter/IDamageHandler.h"

namespace Quorlin::Dunmarrow {

using Casual::SDK::GameManager;

void DamageReaction::OnStart() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::LifeWatch self(Life());
    _stateListener = gm->OnGameStateChanged.AddListener([this, self](GameManager::GameState state) {
        if (self.Alive()) OnGameStateChanged(state);
    });
    _stateSource = gm;
    if (gm->CurrentGameState != GameManager::GameState::None) OnGameStateChanged(gm->CurrentGameState);
}

void DamageReaction::OnDestroy() {
    UnsubscribeHandlers();
    if (_stateSource) _stateSource->OnGameStateChanged.RemoveListener(_stateListener);
    _stateSource.Reset();
}

void DamageReaction::OnGameStateChanged(GameManager::GameState gameState) {
    if (gameState == GameManager::GameState::Start) SubscribeHandlers();
}

void DamageReaction::OnDamage(const engine::Vec3& damagePoint) {
    if (_isKilled) return;
    _isKilled = true;
    React(damagePoint);
}

void DamageReaction::SubscribeHandlers() {
    // Start comes again after a revive: listen afresh rather than twice.
    UnsubscribeHandlers();
    engine::LifeWatch self(Life());
    for (IDamageHandler* handler : gameObject().GetComponents<IDamageHandler>()) {
        auto* component = dynamic_cast<engine::Component*>(handler);
        engine::ListenerId id = handler->OnDamage().AddListener([this, self](engine::Vec3 point) {
            if (self.Alive()) OnDamage(point);
        });
        _damageHandlers.push_back(
            {handler, component ? engine::LifeWatch(component->Life()) : engine::LifeWatch(), id});
    }
}

void DamageReaction::UnsubscribeHandlers() {
    for (const Subscription& s : _damageHandlers)
        if (s.Alive.Alive()) s.Handler->OnDamage().RemoveListener(s.Listener);
    _damageHandlers.clear();
}

}  // namespace Quorlin::Dunmarrow
