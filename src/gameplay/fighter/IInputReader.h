#pragma once
// A source of movement for CharacterMover: the joystick for the fighter, the way to the fighter for bots.
#include "engine/core/Math.h"

namespace Quorlin::Dunmarrow {

class IInputReader {
public:
    virtual ~IInputReader() = default;
    // Fills a world-space movement vector; returns whether the character should move.
    virtual bool ReadInput(engine::Vec3& input) = 0;
    // The same, for readers that need the reading character's world position.
    virtual bool ReadInput(const engine::Vec3& transformPosition, engine::Vec3& input) = 0;
};

}  // namespace Quorlin::Dunmarrow
