#include "gameplay/fighter/PlayerController.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/FloatingJoystick.h"
#include "flow/GameEndHelper.h"
#include "flow/LevelController.h"
#include "gameplay/fighter/CharacterMover.h"
#include "gameplay/fighter/FighterModuleLinks.h"
#include "gameplay/fighter/IFrameMethodsListener.h"
#include "gameplay/fighter/PlayerInputReader.h"
#include "gameplay/zones/LevelEffectorInitializer.h"

namespace Quorlin::Casual::SDK {

namespace {

// Without a manager nothing is being played.
bool PlayIsOver() {
    GameManager* gm = GameManager::Instance();
    return !gm || gm->GameOver;
}

// The first live component of a registered type in the loaded scenes.
engine::Component* FindByTypeName(const std::string& typeName) {
    if (!engine::Engine::HasCurrent()) return nullptr;
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    for (engine::Component* c : engine::Engine::Current().FindObjectsOfType<engine::Component>(true)) {
        const engine::TypeInfo* info = registry.TypeOf(*c);
        // A component whose type was never registered has no info and is passed over.
        if (info && info->name == typeName) return c;
    }
    return nullptr;
}

// The component of a registered type on one object.
engine::Component* FindOn(engine::GameObject* object, const std::string& typeName) {
    if (!object) return nullptr;
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    for (const auto& c : object->Components()) {
        const engine::TypeInfo* info = registry.TypeOf(*c);
        if (info && info->name == typeName) return c.get();
    }
    return nullptr;
}

// The interface's floating joystick, or any in the scene.
engine::FloatingJoystick* FindJoystick() {
    GameManager* gm = GameManager::Instance();
    engine::FloatingJoystick* joystick = nullptr;
    if (engine::GameObject* gui = gm ? gm->GuiObject() : nullptr)
        joystick = gui->GetComponentInChildren<engine::FloatingJoystick>(true);
    // A scene whose interface controller does not hold the stick (tests, tools) still steers by it.
    if (!joystick && engine::Engine::HasCurrent())
        joystick = engine::Engine::Current().FindObjectOfType<engine::FloatingJoystick>(true);
    return joystick;
}

}  // namespace

PlayerController::~PlayerController() = default;

void PlayerController::OnStart() {
    _characterMover = GetComponent<Dunmarrow::CharacterMover>();
    _characterAttack = GetComponent<Dunmarrow::CharacterAttack>();
    _joystick = FindJoystick();
    _playerInputReader = std::make_shared<Dunmarrow::PlayerInputReader>(_joystick);
    if (_characterMover) _characterMover->Construct(_playerInputReader);
    _behaviourMethodsListeners.clear();
    for (Dunmarrow::IFrameMethodsListener* l : GetComponents<Dunmarrow::IFrameMethodsListener>()) {
        auto* component = dynamic_cast<engine::Component*>(l);
        _behaviourMethodsListeners.push_back(
            {l, component ? engine::LifeWatch(component->Life()) : engine::LifeWatch()});
    }
    _cameraOffsetChanger = FindByTypeName("CameraOffsetChanger");
}

void PlayerController::OnFrame() {
    if (PlayIsOver()) return;
    // Play is checked once per pass, so if one part ends the game, the parts after it still get
    // this frame. Life is checked just before each call, so a part destroyed earlier in the same
    // pass is skipped.
    for (const Listener& l : _behaviourMethodsListeners)
        if (l.Alive.Alive()) l.Target->OnUpdate();
}

void PlayerController::OnStep() {
    if (PlayIsOver()) return;
    for (const Listener& l : _behaviourMethodsListeners)
        if (l.Alive.Alive()) l.Target->OnFixedUpdate();
}

PlayerController* PlayerController::Current() {
    GameManager* gm = GameManager::Instance();
    // The cast gives null when the current player view is of another class, so callers must handle
    // null even while a manager exists.
    return gm ? dynamic_cast<PlayerController*>(gm->CurrentPlayerController.Get()) : nullptr;
}

void PlayerController::OnStartGameHandler(GameManager::GameState gameState) {
    using GameState = GameManager::GameState;
    switch (gameState) {
        case GameState::Start:
            CallRegistered(_cameraOffsetChanger.Get(), "SetDefaultDumping");
            if (LevelEffectorInitializer) LevelEffectorInitializer->Initialize();
            if (_characterMover) _characterMover->SetActive(true);
            ResetCombo();
            break;
        case GameState::Done:
        case GameState::Fail:
            if (_characterMover) _characterMover->SetActive(false);
            ResetCombo();
            // Looked up at each level end, unlike the camera component, which is kept from start;
            // a scene without a match makes this a no-op.
            CallRegistered(FindByTypeName("Fever"), "Hide");
            CallRegistered(_cameraOffsetChanger.Get(), "SetZeroDumping");
            break;
        default: break;
    }
}

void PlayerController::ResetPlayer() {
    transform().SetPosition(engine::Vec3(0.0f));
    CurrentProgressionPoints = 0;
    GameManager* gm = GameManager::Instance();
    CurrentMaxProgressionPoints = gm && gm->CurrentLevelController ? gm->CurrentLevelController->NeededProgression : 0;
    if (_characterMover) _characterMover->ResetCharacter();
    // A fighter made fresh for this level is reset before its own start: the stick it will steer by must
    // still take the level's first press as the start of play.
    if (!_joystick) _joystick = FindJoystick();
    if (_joystick) _joystick->ResetStartGameFlag();
    CallRegistered(FindOn(HumanRagdollExample.Get(), "HumanRagdollExample"), "DisableRagdoll");
    if (GameEndHelper) GameEndHelper->ResetInvoker();
}

void PlayerController::IncreaseProgress() {
    CurrentProgressionPoints += 1;
    // A level that needs no points has no progress to show; dividing by it would be a fault.
    if (CurrentMaxProgressionPoints <= 0) {
        engine::Log::Warning("PlayerController: the level needs no progression points; progress not reported");
        return;
    }
    // Multiplying before the integer division keeps the fraction: with 3 points needed, the first
    // gives 100 / 3 = 33, whereas 1 / 3 would give 0. Nothing caps the result, so a fourth point
    // passes 133.
    if (GameManager* gm = GameManager::Instance())
        gm->UpdateLevelProgress(CurrentProgressionPoints * 100 / CurrentMaxProgressionPoints);
}

void PlayerController::IncrementPower(float power) {
    // Every kill scores; one made by the power attack is the special action. Read before the power is
    // added: the kill that fills the gauge was made by an ordinary attack.
    const bool special = _characterAttack && _characterAttack->IsPowerAttackRunning();
    if (_characterAttack) _characterAttack->IncrementPower(power);
    if (GameManager* gm = GameManager::Instance()) gm->IncreaseScore(special);
}

void PlayerController::ResetCombo() {
    if (_characterAttack) _characterAttack->ResetCombo();
}

void PlayerController::CallRegistered(engine::Component* target, const std::string& method) {
    if (!target) return;
    engine::TypeRegistry::Instance().Call(*target, method, {});
}

void PlayerController::RegisterType() {
    engine::Register<PlayerController>("PlayerController")
        .Field("CurrentProgressionPoints", &PlayerController::CurrentProgressionPoints)
        .Field("LevelEffectorInitializer", &PlayerController::LevelEffectorInitializer)
        .Field("HumanRagdollExample", &PlayerController::HumanRagdollExample)
        .Field("GameEndHelper", &PlayerController::GameEndHelper)
        .Method("ResetPlayer", &PlayerController::ResetPlayer)
        .Method("IncreaseProgress", &PlayerController::IncreaseProgress)
        .Method("IncrementPower", &PlayerController::IncrementPower);
}

}  // namespace Quorlin::Casual::SDK
