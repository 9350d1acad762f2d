/*
 * Turns the joystick's direction into a ground-plane vector, with the held pointer deciding
 * whether to move.
 */
#include "gameplay/fighter/PlayerInputReader.h"

#include "engine/core/Engine.h"
#include "engine/ui/FloatingJoystick.h"

namespace Quorlin::Dunmarrow {

bool PlayerInputReader::ReadInput(engine::Vec3& input) {
    engine::Vec2 d = _joystick ? _joystick->Direction() : engine::Vec2(0.0f);
    input = engine::Vec3(d.x, 0.0f, d.y);
    // The vector is filled either way; a held, centred stick returns true with zero.
    return engine::Engine::HasCurrent() && engine::Engine::Current().Input().PointerHeld();
}

bool PlayerInputReader::ReadInput(const engine::Vec3& transformPosition, engine::Vec3& input) {
    (void)transformPosition;
    input = engine::Vec3(0.0f);
    return false;
}

}  // namespace Quorlin::Dunmarrow
