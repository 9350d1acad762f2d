#pragma once
// Tuning of a CharacterMover, authored in the character's template.

namespace Quorlin::Dunmarrow {

struct MovementSettings {
    float CharacterMoveSpeed = 0.0f;           // world units per second
    float IdleTrashholdInputMagnitude = 0.0f;  // input vectors shorter than this count as standing still
};

}  // namespace Quorlin::Dunmarrow
