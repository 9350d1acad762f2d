#pragma once
// One zone's bot group, on the root of the zone's bots.
//
// The level set-up gives the group its share of power and its clean-zone callback, then initialises it
// waiting: the bots stand still until the zone's entry volume activates the group. From then on the
// group drives every bot still present (input each frame, movement each physics step), counts the bots
// it activated and, when the last of them is killed, cleans the zone once: a second later the
// zone-cleaned banner plays and the callback opens the way on. Zone exit and Done pause the bots
// (frozen, still killable and still counted); Fail just stops driving them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "flow/GameManager.h"
#include "flow/LevelPieces.h"

namespace Quorlin::Dunmarrow {

class CharacterMover;
class IInputReader;

}  // namespace Quorlin::Dunmarrow

namespace Quorlin::Casual::SDK {
class PlayerController;
}

namespace Quorlin::Dunmarrow {

class GroupMover : public Casual::SDK::BotGroupView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float CLEAN_BANNER_DELAY_SEC = 1.0f;

    float PercentPowerForGroup = 0.0f;  // power the whole group is worth, split evenly over its bots

    ~GroupMover() override;

    // Called once when the group's last counted bot dies (after the banner delay).
    void SetCleanZoneCallback(std::function<void()> callback) override { _zoneCleadeCallback = std::move(callback); }
    float GroupPowerPercent() const override { return PercentPowerForGroup; }
    void SetGroupPowerPercent(float percent) override { PercentPowerForGroup = percent; }
    const std::function<void()>& CleanZoneCallback() const { return _zoneCleadeCallback; }

    // Collects the bots of the active subtree, shares the power among their damage handlers and, unless
    // waitTriggerForActivation, sets them chasing at once (such bots are not counted for cleaning).
    void Initialize(bool waitTriggerForActivation) override;
    // Zone entry (true): every live bot chases and is counted once; zone exit (false): every bot pauses.
    void Activate(bool activate);
    void OnGameStateChanged(Casual::SDK::GameManager::GameState gameState);
    // A counted bot's CharacterMover reported its kill.
    void OnBotKilled();

    void OnFrame() override;
    void OnStep() override;

    bool IsInitialized() const { return _initialized; }
    bool IsActive() const { return _isActive; }
    bool WaitsForTrigger() const { return _waitTriggerForActivation; }
    int AliveCount() const { return _aliveCount; }
    bool ZoneCleaned() const { return _zoneCleaned; }
    // The bots found at initialisation (dead handles included).
    const std::vector<engine::Ref<CharacterMover>>& Bots() const { return _characterMovers; }

private:
    struct Counted {
        engine::Ref<CharacterMover> Mover;
        engine::Connection Listener;  // owned by the group
    };
    engine::Routine CleanZoneRoutine();
    void EnsureInputReader();
    void ListenToGameState();
    bool IsCounted(const CharacterMover* mover) const;

    std::vector<engine::Ref<CharacterMover>> _characterMovers;
    std::shared_ptr<IInputReader> _inputReader;                // one reader shared by every bot of the group
    engine::Ref<Casual::SDK::PlayerController> _readerPlayer;  // the fighter _inputReader points at
    std::vector<Counted> _counted;                             // bots activated and listened to, each once
    bool _initialized = false;
    bool _isActive = false;
    bool _waitTriggerForActivation = false;
    int _aliveCount = 0;
    bool _zoneCleaned = false;
    std::function<void()> _zoneCleadeCallback;
    engine::Ref<Casual::SDK::GameManager> _stateSource;  // where the state listener was added
    engine::Connection _stateListener;                   // owned by the group
};

}  // namespace Quorlin::Dunmarrow
