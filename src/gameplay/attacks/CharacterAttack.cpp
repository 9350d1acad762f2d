/*
 * Runs the fighter's attack and power cycles as a small state machine fed from two sides. OnUpdate
 * polls input and power each frame, while the animation handler's events call back into
 * OnAttackEffectRun and OnAttack. Kills arrive through IncrementPower, which may queue the power
 * attack in _nextAttack; Attack moves it into AttackType at the next release, and the effect event
 * then uses AttackType as the index of the kind to run. _isAttacking spans the time from release
 * to OnAttack(true), so a release in between changes nothing.
 */
#include "gameplay/attacks/CharacterAttack.h"

#include "deform/EffectorVal.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/LayerMask.h"
#include "flow/GameManager.h"
#include "gameplay/attacks/BaseAttack.h"
#include "gameplay/attacks/CharacterAnimatorHandler.h"
#include "gameplay/attacks/ComboView.h"
#include "gameplay/attacks/IFighterBody.h"
#include "gameplay/attacks/RayPredictor.h"
#include "gameplay/collectibles/Fever.h"
#include "gameplay/collectibles/GUIEffectSpawner.h"

namespace Quorlin::Dunmarrow {

namespace {
constexpr float SIZE_UP_FIRST = 0.3f;  // fractions of MaxPower that announce a bigger reach
constexpr float SIZE_UP_SECOND = 0.6f;
// With MaxPower 100, a sum of 99.995 gives 0.99995 and counts as full in CheckPower, although
// IncrementPower's exact comparison with MaxPower has not yet taken it as full.
constexpr float FULL_POWER = 0.9999f;  // float sums of shares land a hair below 1
// Developer keys: cycle the attack kind, fill the power.
const std::string KEY_CYCLE_ATTACK = "1";
const std::string KEY_FULL_POWER = "2";
}  // namespace

void CharacterAttack::OnStart() {
    _body = GetComponent<IFighterBody>();
    if (CharacterAnimatorHandler) {
        CharacterAnimatorHandler->OnAttack.AddListener(*this, [this](bool endAnim) { OnAttack(endAnim); });
        CharacterAnimatorHandler->OnAttackEffectRun.AddListener(*this, [this] { OnAttackEffectRun(); });
    }
    // Updates do nothing before this point. A SetActive(false) made before the start is
    // overwritten here.
    _isActive = true;
}

void CharacterAttack::OnUpdate() {
    if (!_isActive) return;
    _lastAttackTime += engine::Time::deltaTime();
    // Runs before the release is handled below, so power gained since the last frame is announced
    // before Attack can clear _power and _message.
    CheckPower();
    // The clock restarts at a kill or when it runs out, not at a release. With no label on screen
    // the launch has no effect.
    if (_lastAttackTime > LastAttackTimer) {
        _lastAttackTime = 0.0f;
        LaunchCombo();
    }
    const engine::Input& input = engine::Engine::Current().Input();
    if (input.PointerUp()) Attack();
    if (input.GetKeyDown(KEY_CYCLE_ATTACK)) AttackType = AttackType > 0 ? 0 : 1;
    if (input.GetKeyDown(KEY_FULL_POWER)) IncrementPower(MaxPower);
}

// Maps a power fraction linearly onto both reaches. With the default prediction range of 4 to 8, a
// fraction of 0.5 gives 6. The effector and the predictor are moved together so that the predicted
// path keeps pace with the effector; either may be absent.
void CharacterAttack::SetReach(float fraction) {
    if (EffectorVal) EffectorVal->EffectorDistance = engine::math::Lerp(minEffectorVal, maxEffectorVal, fraction);
    if (RayPredictor) RayPredictor->MaxRaycastDistance = engine::math::Lerp(minRayPredictor, maxRayPredictor, fraction);
}

// The fever meter and the banners are scene singletons of the interface; a scene without them (tools,
// tests of the attack cycle alone) still fights, so each call is skipped when the instance is absent.
void CharacterAttack::ShowFever(float fraction) {
    OnFeverProgress.Invoke(fraction);
    if (Fever* fever = Fever::Instance()) fever->SetProgress(fraction);
}

void CharacterAttack::PlaySizeUpBanner() {
    OnSizeUp.Invoke();
    if (GUIEffectSpawner* banners = GUIEffectSpawner::Instance()) banners->PlaySizeUp();
}

void CharacterAttack::PlaySuperPowerBanner() {
    OnSuperPower.Invoke();
    if (GUIEffectSpawner* banners = GUIEffectSpawner::Instance()) banners->PlaySuperPower();
}

// Called every frame, so _message remembers the last banner and each stage is announced once until
// an attack or reset clears it. The highest stage is tested first: with MaxPower 100, a jump from
// 20 to 70 goes straight to message 2 and plays one banner, not two. Below 0.3 _message is left as
// it is. A MaxPower of 0 counts as fraction 0 instead of dividing by zero.
void CharacterAttack::CheckPower() {
    const float x = MaxPower > 0.0f ? _power / MaxPower : 0.0f;
    if (x >= FULL_POWER) {
        if (_message == 3) return;
        _message = 3;
        PlaySuperPowerBanner();
        _nextAttack = PowerAttackID;
        ShowFever(1.0f);
        SetReach(0.0f);  // the power attack is its own kind: the grown reach starts again from the minimum
    } else if (x >= SIZE_UP_SECOND) {
        if (_message == 2) return;
        _message = 2;
        PlaySizeUpBanner();
    } else if (x >= SIZE_UP_FIRST) {
        if (_message == 1) return;
        _message = 1;
        PlaySizeUpBanner();
    }
}

// Adds the share, clamps it and counts one combo kill per call, whatever the amount. With MaxPower
// 100, 60 plus 50 is stored as 100. At full power the attack is queued here as well as in
// CheckPower, so a release need not wait for the next power check.
void CharacterAttack::IncrementPower(float power) {
    _lastAttackTime = 0.0f;
    _power += power;
    if (_power >= MaxPower) {
        _power = MaxPower;
        _nextAttack = PowerAttackID;
        ShowFever(1.0f);
        SetReach(0.0f);
    } else {
        const float f = MaxPower > 0.0f ? _power / MaxPower : 0.0f;
        ShowFever(f);
        SetReach(f);
    }
    ++_comboCount;
    // The first kill is counted but not shown. Kills made after the label has left still count,
    // only without a display.
    if (_comboCount > 1 && _currentComboView) _currentComboView->SetCount(_comboCount);
}

// The reference is dropped as soon as the label is sent off, so later kills cannot write to a
// label that is about to be destroyed.
void CharacterAttack::LaunchCombo() {
    if (_currentComboView) _currentComboView->Launch();
    _currentComboView.Reset();
}

// Begins one attack. The flag set here is cleared only by OnAttack(true) or ResetCombo, so an
// animation without an end event would block further releases until a reset. The old label is
// launched before the new one replaces it in _currentComboView.
void CharacterAttack::Attack() {
    if (_isAttacking) return;
    _isAttacking = true;
    LaunchCombo();
    if (ComboPref) {
        // Stays null without a game manager or an interface object; the label is then instantiated
        // with no parent given.
        engine::Transform* parent = nullptr;
        if (auto* gm = Casual::SDK::GameManager::Instance()) {
            if (engine::GameObject* gui = gm->GuiObject()) parent = &gui->transform();
        }
        if (engine::GameObject* label = engine::Instantiate(ComboPref, parent))
            _currentComboView = label->GetComponent<ComboView>();
    }
    _comboCount = 0;
    // AttackType must be switched before PlayAttack, which receives it, and it stays switched
    // until the end event. Power is spent now, so the meter empties at the release rather than at
    // the hit. An ordinary release leaves AttackType as it was.
    if (_nextAttack == PowerAttackID) {
        AttackType = PowerAttackID;
        _message = 0;
        _power = 0.0f;
        _nextAttack = DefaultAttackID;
        ShowFever(0.0f);
    }
    if (_body) _body->PlayAttack(AttackType);
}

void CharacterAttack::OnAttackEffectRun() {
    // AttackType can come from scene data or the developer key, so it is checked against the list
    // before use. On a bad index the strike is skipped with a warning, but the cycle still ends
    // normally through OnAttack(true).
    if (AttackType < 0 || AttackType >= static_cast<int>(Attacks.size()) || !Attacks[AttackType]) {
        engine::Log::Warning("CharacterAttack on '" + gameObject().name() + "' has no attack kind at index " +
                             std::to_string(AttackType));
        return;
    }
    // Position and facing come from separate transforms of the body; where either is missing, this
    // component's own transform stands in for it.
    engine::Transform* from = _body ? _body->AttackTransform() : nullptr;
    engine::Transform* facing = _body ? _body->RotationTransform() : nullptr;
    Attacks[AttackType]->Attack(from ? *from : transform(), (facing ? *facing : transform()).Forward());
}

// Only the end matters here. After a power attack the power is cleared a second time, because
// kills made by that attack have gone through IncrementPower since the release. Setting
// _nextAttack to the default also drops a power attack those kills may have queued, so one power
// attack cannot lead straight into another.
void CharacterAttack::OnAttack(bool endAnim) {
    if (!endAnim) return;
    _isAttacking = false;
    if (AttackType != PowerAttackID) return;
    _power = 0.0f;
    _message = 0;
    ShowFever(0.0f);
    AttackType = _nextAttack = DefaultAttackID;
}

// Clears _isAttacking too, so a level that ended in the middle of an attack does not leave the
// next one deaf to releases.
void CharacterAttack::ResetCombo() {
    LaunchCombo();
    _isAttacking = false;
    _message = 0;
    _power = 0.0f;
    _nextAttack = AttackType = DefaultAttackID;
    _comboCount = 0;
    SetReach(0.0f);
    ShowFever(0.0f);
}

void CharacterAttack::RegisterType() {
    engine::Register<CharacterAttack>("CharacterAttack")
        .Field("CharacterAnimatorHandler", &CharacterAttack::CharacterAnimatorHandler)
        .Field("AttackType", &CharacterAttack::AttackType)
        .Field("Attacks", &CharacterAttack::Attacks)
        .Field("MaxPower", &CharacterAttack::MaxPower)
        .Field("DefaultAttackID", &CharacterAttack::DefaultAttackID)
        .Field("PowerAttackID", &CharacterAttack::PowerAttackID)
        .Field("ComboPref", &CharacterAttack::ComboPref)
        .Field("EffectorVal", &CharacterAttack::EffectorVal)
        .Field("minEffectorVal", &CharacterAttack::minEffectorVal)
        .Field("maxEffectorVal", &CharacterAttack::maxEffectorVal)
        .Field("RayPredictor", &CharacterAttack::RayPredictor)
        .Field("minRayPredictor", &CharacterAttack::minRayPredictor)
        .Field("maxRayPredictor", &CharacterAttack::maxRayPredictor)
        .Field("LastAttackTimer", &CharacterAttack::LastAttackTimer)
        .Field("OnFeverProgress", &CharacterAttack::OnFeverProgress)
        .Field("OnSizeUp", &CharacterAttack::OnSizeUp)
        .Field("OnSuperPower", &CharacterAttack::OnSuperPower)
        .Method("SetActive", &CharacterAttack::SetActive)
        .Method("IncrementPower", &CharacterAttack::IncrementPower)
        .Method("ResetCombo", &CharacterAttack::ResetCombo);
}

}  // namespace Quorlin::Dunmarrow
