/*
 * Routes game-state changes and damage reports into a single React call. Start rebuilds the list
 * of handler connections, every report funnels through OnDamage, and the killed flag kept there is
 * never cleared here, so a later Start subscribes again but cannot trigger a second reaction.
 */
#include "gameplay/bots/DamageReaction.h"

#include "engine/core/GameObject.h"
#include "gameplay/fighter/IDamageHandler.h"

namespace Quorlin::Dunmarrow {

using Casual::SDK::GameManager;

void DamageReaction::OnStart() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->OnGameStateChanged.AddListener(*this, [this](GameManager::GameState state) { OnGameStateChanged(state); });
    if (gm->CurrentGameState != GameManager::GameState::None) OnGameStateChanged(gm->CurrentGameState);
}

void DamageReaction::OnGameStateChanged(GameManager::GameState gameState) {
    if (gameState == GameManager::GameState::Start) SubscribeHandlers();
}

void DamageReaction::OnDamage(const engine::Vec3& damagePoint) {
    if (_isKilled) return;
    // Set before React, so damage reported while the reaction runs stops at the check above
    // instead of reacting again.
    _isKilled = true;
    React(damagePoint);
}

void DamageReaction::SubscribeHandlers() {
    // Start comes again after a revive: listen afresh rather than twice.
    UnsubscribeHandlers();
    for (IDamageHandler* handler : gameObject().GetComponents<IDamageHandler>())
        _damageHandlers.push_back(
            handler->OnDamage().AddListener(*this, [this](engine::Vec3 point) { OnDamage(point); }));
}

void DamageReaction::UnsubscribeHandlers() {
    for (engine::Connection& c : _damageHandlers) c.Disconnect();
    _damageHandlers.clear();
}

}  // namespace Quorlin::Dunmarrow
