#pragma once
// On the fighter: touching a jumper volume flies the fighter to the landing point of the jumper's zone.
//
// Timeline from the touch (t = 0), with the defaults JumpDelay 2 s and JumpDuration 5 s:
//   t = 0      attacks, movement and fever off, body kinematic, camera jump mode on, jump animation,
//              the zone left behind gets its deformer disabled and its ripple enabled;
//   t = 2..7   the root travels the straight three-point path [start, midpoint, landing] at constant
//              speed; at each waypoint the target zone is switched on, at the last the zone left off;
//   t = 9      camera jump mode off (2 s after landing);
//   t = 10.3   body dynamic again, movement, attacks and fever back (JumpDelay + 1.3 s after landing).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Quorlin::Dunmarrow {

class CameraOffsetChanger;
class CharacterAttack;
class IFighterBody;

class CharacterJumper : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<Dunmarrow::CharacterAttack> CharacterAttack;
    float JumpDuration = 5.0f;  // seconds of flight
    float JumpDelay = 2.0f;     // seconds between the touch and take-off; also part of the wait after landing
    // Raised beside the direct calls to the scene's CameraOffsetChanger.Jump(true / false) and to the fever
    // meter's Show / Hide (each skipped when the scene has none), for anything else that follows a jump.
    engine::Event<> OnCameraJumpStart;
    engine::Event<> OnCameraJumpEnd;
    engine::Event<> OnShowFever;
    engine::Event<> OnHideFever;

    // The current flight path (start, midpoint, landing).
    const std::array<engine::Vec3, 3>& Waypoints() const { return _waypoints; }
    bool IsJumping() const { return _jumping; }

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Land();
    engine::Routine GiveControlBack(float delaySec);
    engine::Routine EndCameraJump(float delaySec);

    void CameraJump(bool jump);
    void ShowFever(bool show);

    IFighterBody* _body = nullptr;                          // sibling seam, found at start
    engine::Ref<CameraOffsetChanger> _cameraOffsetChanger;  // the scene's single one, looked up when needed
    std::array<engine::Vec3, 3> _waypoints{};
    int _toZoneId = 0;
    bool _jumping = false;
};

}  // namespace Quorlin::Dunmarrow
