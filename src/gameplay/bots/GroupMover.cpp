/*
 * Drives a zone's bots from one shared input reader and keeps the tally that decides when the zone
 * is clean. Initialize gathers the bots and must run before Activate, which hands out the reader
 * and starts counting. OnFrame and OnStep pass updates on only while the group is active, whereas
 * kills reach OnBotKilled through listeners whether it is active or not.
 */
#include "gameplay/bots/GroupMover.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "gameplay/bots/BotFieldNames.h"
#include "gameplay/bots/CellImpactDamageHandler.h"
#include "gameplay/collectibles/GUIEffectSpawner.h"
#include "gameplay/fighter/CharacterMover.h"
#include "gameplay/fighter/PlayerController.h"
#include "gameplay/fighter/ToPlayerInputReader.h"

namespace Quorlin::Dunmarrow {

using Casual::SDK::GameManager;

// Defined here, where the bot and reader types that the header only forward-declares are included.
GroupMover::~GroupMover() = default;

void GroupMover::Initialize(bool waitTriggerForActivation) {
    _initialized = true;
    _waitTriggerForActivation = waitTriggerForActivation;
    ListenToGameState();
    EnsureInputReader();

    _characterMovers.clear();
    for (CharacterMover* mover : GetComponentsInChildren<CharacterMover>(true)) _characterMovers.emplace_back(mover);

    std::vector<CellImpactDamageHandler*> handlers = GetComponentsInChildren<CellImpactDamageHandler>(true);
    if (!handlers.empty()) {
        // The divisor is the number of damage handlers, not of movers: a group worth 30 with 6
        // handlers gives each 5. The empty check keeps it from being zero.
        const float share = PercentPowerForGroup / static_cast<float>(handlers.size());
        for (CellImpactDamageHandler* handler : handlers) handler->FillPlayerFeverValue = share;
    }

    _isActive = !waitTriggerForActivation;
    if (_isActive)
        for (const auto& mover : _characterMovers)
            if (mover && !mover->WasKilled()) mover->Construct(_inputReader);
}

void GroupMover::Activate(bool activate) {
    _isActive = activate;
    if (!activate) {
        for (const auto& mover : _characterMovers)
            if (mover) mover->Paused();
        return;
    }
    EnsureInputReader();
    for (const auto& mover : _characterMovers) {
        // A dead bot stays dead, and a bot is counted once however often the zone is entered; either
        // mistake would leave the zone impossible to clean.
        if (!mover || mover->WasKilled()) continue;
        // Runs before the counted check because a bot paused by a zone exit needs the reader again
        // on re-entry, though it must not be counted twice. Three live bots give a count of 3, and
        // entering again leaves it at 3.
        mover->Construct(_inputReader);
        if (IsCounted(mover.Get())) continue;
        _counted.push_back({mover, mover->OnKilled.AddListener(*this, [this] { OnBotKilled(); })});
        _aliveCount += 1;
    }
}

void GroupMover::OnGameStateChanged(GameManager::GameState gameState) {
    if (gameState == GameManager::GameState::Fail) {
        _isActive = false;
    } else if (gameState == GameManager::GameState::Done) {
        _isActive = false;
        for (const auto& mover : _characterMovers)
            if (mover) mover->Paused();
    }
}

void GroupMover::OnBotKilled() {
    // Scene events can call this method too, so a call with nothing counted, or after the zone is
    // clean, must not push the count below zero or start a second routine.
    if (_zoneCleaned || _aliveCount <= 0) return;
    _aliveCount -= 1;
    if (_aliveCount > 0) return;
    _zoneCleaned = true;
    StartRoutine(CleanZoneRoutine());
}

engine::Routine GroupMover::CleanZoneRoutine() {
    co_await engine::Wait{CLEAN_BANNER_DELAY_SEC};
    if (GUIEffectSpawner* banners = GUIEffectSpawner::Instance()) banners->PlayZoneCleaned();
    // Runs even when there is no banner spawner, so the way on does not depend on the banner.
    if (_zoneCleadeCallback) _zoneCleadeCallback();
}

void GroupMover::OnFrame() {
    if (!_isActive) return;
    for (const auto& mover : _characterMovers)
        if (mover) mover->OnUpdate();
}

void GroupMover::OnStep() {
    if (!_isActive) return;
    for (const auto& mover : _characterMovers)
        if (mover) mover->OnFixedUpdate();
}

void GroupMover::EnsureInputReader() {
    // A reader made before the fighter existed (or for a fighter since replaced) would point at nothing
    // for the rest of the level.
    if (_inputReader && _readerPlayer) return;
    engine::Ref<Casual::SDK::PlayerController> player(Casual::SDK::PlayerController::Current());
    // With no current fighter an existing reader is kept, but a first one is made regardless, so
    // the bots get a reader object in either case.
    if (_inputReader && !player) return;
    _readerPlayer = player;
    _inputReader = std::make_shared<ToPlayerInputReader>(player);
}

void GroupMover::ListenToGameState() {
    GameManager* gm = GameManager::Instance();
    // Already listening to this manager: a repeated Initialize must not add a second listener. A
    // different manager replaces the old connection.
    if (!gm || _stateSource.Get() == gm) return;
    _stateListener.Disconnect();
    _stateListener =
        gm->OnGameStateChanged.AddListener(*this, [this](GameManager::GameState state) { OnGameStateChanged(state); });
    _stateSource = gm;
}

bool GroupMover::IsCounted(const CharacterMover* mover) const {
    for (const Counted& c : _counted)
        if (c.Mover.Raw() == mover) return true;
    return false;
}

void GroupMover::RegisterType() {
    engine::Register<GroupMover>("GroupMover")
        .Field("PercentPowerForGroup", &GroupMover::PercentPowerForGroup)
        .Method("Initialize", &GroupMover::Initialize)
        .Method("Activate", &GroupMover::Activate)
        .Method("OnBotKilled", &GroupMover::OnBotKilled);
}

}  // namespace Quorlin::Dunmarrow
