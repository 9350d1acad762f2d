/*
 * Carries the fighter from one zone to the next along a tweened path. Touching a jumper volume
 * takes away attacks, movement and physics, starts the camera's jump framing and launches the
 * path; landing starts two timed routines that give control back and end the framing. Zones are
 * found by id through ArenaLevel, and the zone being left is taken to be the one just before the
 * target. What OnTriggerEnter switches off, GiveControlBack has to switch on again.
 */
#include "gameplay/zones/CharacterJumper.h"

#include <vector>

#include "camera/CameraOffsetChanger.h"
#include "deform/ObjectRippleDeformer.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/attacks/IFighterBody.h"
#include "gameplay/collectibles/Fever.h"
#include "gameplay/zones/ArenaLevel.h"
#include "gameplay/zones/LevelJumper.h"
#include "gameplay/zones/LevelZone.h"

namespace Quorlin::Dunmarrow {

namespace {
// How long after landing the fighter gets control back, beyond JumpDelay (lets the landing clip settle).
constexpr float LANDING_SETTLE_SEC = 1.3f;
// How long after landing the camera leaves its jump framing.
constexpr float CAMERA_RETURN_SEC = 2.0f;
}  // namespace

void CharacterJumper::OnStart() { _body = GetComponent<IFighterBody>(); }

// Looked up at each use rather than at start: the fighter is made by the skin switcher and may start
// before (or outlive) the scene's camera rig.
void CharacterJumper::CameraJump(bool jump) {
    // The search runs again when the reference is empty, which covers a camera rig that did not
    // exist at the previous use.
    if (!_cameraOffsetChanger && engine::Engine::HasCurrent())
        _cameraOffsetChanger = engine::Engine::Current().FindObjectOfType<CameraOffsetChanger>(true);
    if (_cameraOffsetChanger) _cameraOffsetChanger->Jump(jump);
    (jump ? OnCameraJumpStart : OnCameraJumpEnd).Invoke();
}

void CharacterJumper::ShowFever(bool show) {
    if (Fever* fever = Fever::Instance()) show ? fever->Show() : fever->Hide();
    (show ? OnShowFever : OnHideFever).Invoke();
}

void CharacterJumper::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(LevelJumper::TAG)) return;
    auto* jumper = other.GetComponent<LevelJumper>();
    if (!jumper) return;
    LevelZone* target = ArenaLevel::Zone(jumper->ToZoneId);
    other.SetEnabled(false);
    // Checked before any state changes, so the fighter keeps control here, although the volume is
    // already used up.
    if (!target || !target->Spawner) return;  // a template fault: no zone to land in

    _toZoneId = jumper->ToZoneId;
    _jumping = true;
    if (CharacterAttack) CharacterAttack->SetActive(false);
    if (_body) _body->SetMovementActive(false);
    ShowFever(false);
    // While the body is kinematic, forces and gravity do not work against the positions the tween
    // sets.
    if (_body && _body->Body()) _body->Body()->SetKinematic(true);

    const engine::Vec3 from = transform().Position();
    const engine::Vec3 to = target->Spawner->transform().Position();
    CameraJump(true);
    // The middle point is halfway along the straight line: from (0, 0, 0) to (10, 4, 0) it is (5,
    // 2, 0).
    _waypoints = {from, (from + to) * 0.5f, to};
    const engine::Vec3 direction = to - from;
    if (_body) _body->PlayJump();

    // A jump to zone 2 stops zone 1's effector deformer and starts its sine deformer. For target 0
    // the lookup of -1 gives null, so nothing is changed.
    if (LevelZone* left = ArenaLevel::Zone(_toZoneId - 1); _toZoneId > 0 && left) {
        if (left->ObjectTransformEffectorDeformer) left->ObjectTransformEffectorDeformer->SetEnabled(false);
        if (left->SineDeformer) left->SineDeformer->SetEnabled(true);
    }
    // Height is dropped to keep the fighter upright, and a purely vertical jump keeps its old
    // facing because a zero vector gives no direction.
    if (_body && _body->RotationTransform() && (direction.x != 0.0f || direction.z != 0.0f))
        _body->RotationTransform()->SetForward(engine::Vec3(direction.x, 0.0f, direction.z));

    engine::Transform* root = &transform();
    const int toZone = _toZoneId;
    engine::Tween::Path([root](engine::Vec3 p) { root->SetPosition(p); },
                        std::vector<engine::Vec3>(_waypoints.begin(), _waypoints.end()), JumpDuration,
                        engine::PathType::CatmullRom, 1, Life())
        .SetEase(engine::Ease::Linear)
        .SetDelay(JumpDelay)
        .OnWaypointChange([toZone](int index) {
            // The zone is looked up again by id, so no zone pointer has to stay valid during the
            // flight. Activating it at every waypoint change is harmless repetition, while the
            // zone left behind stays visible until index 2, the landing point.
            if (LevelZone* zone = ArenaLevel::Zone(toZone)) zone->gameObject().SetActive(true);
            if (index == 2)
                if (LevelZone* left = ArenaLevel::Zone(toZone - 1)) left->gameObject().SetActive(false);
        })
        .OnComplete([this] { Land(); });
}

void CharacterJumper::Land() {
    // JumpDelay counts twice, before take-off and after landing: with a delay of 0.5 and a
    // duration of 1, control is gone for 0.5 + 1 + 0.5 + 1.3 = 3.3 seconds. The camera timer runs
    // separately and ends first once JumpDelay exceeds 0.7.
    StartRoutine(GiveControlBack(JumpDelay + LANDING_SETTLE_SEC));
    StartRoutine(EndCameraJump(CAMERA_RETURN_SEC));
}

engine::Routine CharacterJumper::GiveControlBack(float delaySec) {
    co_await engine::Wait{delaySec};
    // Physics is restored before movement is switched on, so the mover does not start on a
    // kinematic body.
    if (_body && _body->Body()) _body->Body()->SetKinematic(false);
    if (_body) _body->SetMovementActive(true);
    if (CharacterAttack) CharacterAttack->SetActive(true);
    ShowFever(true);
    _jumping = false;
}

engine::Routine CharacterJumper::EndCameraJump(float delaySec) {
    co_await engine::Wait{delaySec};
    CameraJump(false);
}

void CharacterJumper::RegisterType() {
    engine::Register<CharacterJumper>("CharacterJumper")
        .Field("CharacterAttack", &CharacterJumper::CharacterAttack)
        .Field("JumpDuration", &CharacterJumper::JumpDuration)
        .Field("JumpDelay", &CharacterJumper::JumpDelay)
        .Field("OnCameraJumpStart", &CharacterJumper::OnCameraJumpStart)
        .Field("OnCameraJumpEnd", &CharacterJumper::OnCameraJumpEnd)
        .Field("OnShowFever", &CharacterJumper::OnShowFever)
        .Field("OnHideFever", &CharacterJumper::OnHideFever);
}

}  // namespace Quorlin::Dunmarrow
