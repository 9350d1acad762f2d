#pragma once
// A bot's input: the flat way from the bot to the fighter, while a level is being played.
#include "engine/core/Ref.h"
#include "gameplay/fighter/IInputReader.h"

namespace Quorlin::Casual::SDK {
class PlayerController;
}

namespace Quorlin::Dunmarrow {

class ToPlayerInputReader : public IInputReader {
public:
    explicit ToPlayerInputReader(engine::Ref<Casual::SDK::PlayerController> player) : _player(player) {}

    // Not a joystick reader: zero, no movement.
    bool ReadInput(engine::Vec3& input) override;
    // (fighter x - x, 0, fighter z - z); zero and no movement while play is over or the fighter is gone.
    bool ReadInput(const engine::Vec3& transformPosition, engine::Vec3& input) override;

private:
    engine::Ref<Casual::SDK::PlayerController> _player;
};

}  // namespace Quorlin::Dunmarrow
