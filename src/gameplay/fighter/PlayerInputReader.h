#pragma once
// The fighter's input: the on-screen joystick's direction on the ground plane, moving while the primary
// pointer (first touch or left mouse button) is held.
#include "engine/core/Ref.h"
#include "gameplay/fighter/IInputReader.h"

namespace engine {
class FloatingJoystick;
}

namespace Quorlin::Dunmarrow {

class PlayerInputReader : public IInputReader {
public:
    explicit PlayerInputReader(engine::Ref<engine::FloatingJoystick> joystick) : _joystick(joystick) {}

    // input = (direction x, 0, direction y): screen right is world x, screen up is world z.
    bool ReadInput(engine::Vec3& input) override;
    // Not a position-driven reader: zero, no movement.
    bool ReadInput(const engine::Vec3& transformPosition, engine::Vec3& input) override;

private:
    engine::Ref<engine::FloatingJoystick> _joystick;
};

}  // namespace Quorlin::Dunmarrow
