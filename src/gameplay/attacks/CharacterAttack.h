#pragma once
// Turns each release of the thumb into an attack and kills into power.
//
// Attack cycle: idle -> release: the attack animation plays -> its start event stops the fighter -> its
// effect event runs Attacks[AttackType] -> its end event (+ AttackEndDelay) frees the fighter. A release
// during the cycle is ignored.
// Power cycle: kills add power (banners at 0.3 and 0.6 of MaxPower, super-power banner when full, fever
// meter showing the fraction, effector and prediction reach growing with it); at full power the next
// release plays PowerAttackID, resetting power; the end of that animation resets it again.
// Combo: kills since the last release, shown on a ComboView label from the second kill.
//
// PlayerController drives OnUpdate every frame while play is on: it collects this component among the
// fighter's IFrameMethodsListeners, so the controller sits on the fighter's root beside the mover.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "gameplay/fighter/IFrameMethodsListener.h"

class EffectorVal;

namespace Quorlin::Dunmarrow {

class BaseAttack;
class CharacterAnimatorHandler;
class ComboView;
class IFighterBody;
class RayPredictor;

class CharacterAttack : public engine::Component, public IFrameMethodsListener {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<Dunmarrow::CharacterAnimatorHandler> CharacterAnimatorHandler;
    int AttackType = 0;  // index into Attacks of the next attack; also the animator's "AttackType"
    std::vector<engine::Ref<BaseAttack>> Attacks;
    float MaxPower = 100.0f;
    int DefaultAttackID = 0;
    int PowerAttackID = 1;
    engine::TemplateRef ComboPref;  // the combo label (carries ComboView), instantiated under the interface
    engine::Ref<::EffectorVal> EffectorVal;
    float minEffectorVal = 0.0f;  // effector reach at zero and at almost full power
    float maxEffectorVal = 0.0f;
    engine::Ref<Dunmarrow::RayPredictor> RayPredictor;
    float minRayPredictor = 4.0f;  // prediction reach at zero and at almost full power
    float maxRayPredictor = 8.0f;
    float LastAttackTimer = 3.0f;  // seconds without a kill after which the combo label leaves

    // Feedback beyond the scene's fever meter and banners, which are driven directly (Fever.SetProgress,
    // GUIEffectSpawner.PlaySizeUp / PlaySuperPower) since the fighter template cannot name scene objects.
    engine::Event<float> OnFeverProgress;
    engine::Event<> OnSizeUp;
    engine::Event<> OnSuperPower;

    void OnStart() override;

    // Every frame through PlayerController; nothing while inactive.
    void OnUpdate() override;
    void OnFixedUpdate() override {}
    void SetActive(bool active) { _isActive = active; }
    bool IsActive() const { return _isActive; }
    // A kill's share of power (through PlayerController.IncrementPower).
    void IncrementPower(float power);
    // Back to the start of a level: no power, default attack, no combo.
    void ResetCombo();

    // Steps of the cycle (public for the animation handler's listeners and for tests).
    void Attack();
    void CheckPower();
    void OnAttack(bool endAnim);
    void OnAttackEffectRun();

    float Power() const { return _power; }
    int NextAttack() const { return _nextAttack; }
    int ComboCount() const { return _comboCount; }
    int Message() const { return _message; }
    bool IsAttacking() const { return _isAttacking; }
    // The power attack's animation is playing: its kills count as the special action.
    bool IsPowerAttackRunning() const { return _isAttacking && AttackType == PowerAttackID; }
    ComboView* CurrentComboView() const { return _currentComboView.Get(); }

private:
    void SetReach(float fraction);
    void ShowFever(float fraction);  // the meter and OnFeverProgress
    void PlaySizeUpBanner();
    void PlaySuperPowerBanner();
    void LaunchCombo();

    IFighterBody* _body = nullptr;  // sibling seam, found at start
    bool _isAttacking = false;
    bool _isActive = false;
    float _power = 0.0f;
    int _nextAttack = 0;
    int _comboCount = 0;
    engine::Ref<ComboView> _currentComboView;
    float _lastAttackTime = 0.0f;
    int _message = 0;  // power message last shown: 0 none, 1 past 0.3, 2 past 0.6, 3 full
};

}  // namespace Quorlin::Dunmarrow
