#pragma once
// The fighter's root component. It drives the fighter's parts itself (every IFrameMethodsListener on its
// object, in component order) once per frame and once per physics step, and only while a level is being
// played; it answers the game's state changes and the player reset between levels.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/GameManager.h"
#include "flow/PlayerView.h"

namespace engine {
class FloatingJoystick;
}

namespace Quorlin::Dunmarrow {
class CharacterMover;
class CharacterAttack;
class IFrameMethodsListener;
class LevelEffectorInitializer;
class PlayerInputReader;
}  // namespace Quorlin::Dunmarrow

namespace Quorlin::Casual::SDK {

class GameEndHelper;

class PlayerController : public PlayerView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string PLAYER_TAG = "Player";  // trigger volumes elsewhere test for it

    int CurrentProgressionPoints = 0;     // progression points gained in the current level
    int CurrentMaxProgressionPoints = 0;  // points needed, copied from the level at reset

    engine::Ref<Dunmarrow::LevelEffectorInitializer> LevelEffectorInitializer;
    // The ragdoll of the body (a component of the bots' module, reached by its registered name).
    engine::Ref<engine::GameObject> HumanRagdollExample;
    engine::Ref<Casual::SDK::GameEndHelper> GameEndHelper;

    ~PlayerController() override;

    void OnStart() override;
    void OnFrame() override;
    void OnStep() override;

    // The game's current fighter (GameManager::CurrentPlayerController), or null.
    static PlayerController* Current();

    // Listener of GameManager::OnGameStateChanged, registered at every player reset.
    void OnStartGameHandler(GameManager::GameState gameState) override;
    // Back to the origin with progression, movement, joystick and ragdoll reset.
    void ResetPlayer() override;
    // One more progression point, reported as a percentage of the level's need.
    void IncreaseProgress() override;
    int ProgressionPoints() const override { return CurrentProgressionPoints; }
    // A kill's share of power for the attack controller.
    void IncrementPower(float power);

    Dunmarrow::CharacterMover* Mover() const { return _characterMover.Get(); }
    engine::FloatingJoystick* Joystick() const { return _joystick.Get(); }

private:
    struct Listener {
        Dunmarrow::IFrameMethodsListener* Target;
        engine::LifeWatch Alive;  // the listener's component
    };
    // A late-bound call on a component of another module by its registered type and method names.
    static void CallRegistered(engine::Component* target, const std::string& method);
    void ResetCombo();

    engine::Ref<Dunmarrow::CharacterMover> _characterMover;
    engine::Ref<Dunmarrow::CharacterAttack> _characterAttack;
    engine::Ref<engine::FloatingJoystick> _joystick;
    std::vector<Listener> _behaviourMethodsListeners;
    std::shared_ptr<Dunmarrow::PlayerInputReader> _playerInputReader;
    engine::Ref<engine::Component> _cameraOffsetChanger;  // found in the scene at start
};

}  // namespace Quorlin::Casual::SDK
