#pragma once
// How the camera breathes for one attack kind: the length of the offset tweens and how far back the
// release swing pulls. A plain record; CameraOffsetChanger holds one per attack kind.

namespace Quorlin::Dunmarrow {

struct OffsetSettings {
    float Duration = 0.5f;             // seconds of the tween towards a new target offset
    float DelayAfterAttack = 0.5f;     // wait after the release swing before the return starts
    float DurationAfterAttack = 0.5f;  // seconds of that return
    float OffsetAttack = -6.0f;        // offset z during the release swing; negative pulls back
};

}  // namespace Quorlin::Dunmarrow
