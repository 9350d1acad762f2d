#include "gameplay/fighter/ToPlayerInputReader.h"

#include "flow/GameManager.h"
#include "gameplay/fighter/PlayerController.h"

namespace Quorlin::Dunmarrow {

bool ToPlayerInputReader::ReadInput(engine::Vec3& input) {
    input = engine::Vec3(0.0f);
    return false;
}

bool ToPlayerInputReader::ReadInput(const engine::Vec3& transformPosition, engine::Vec3& input) {
    Casual::SDK::GameManager* gm = Casual::SDK::GameManager::Instance();
    // No manager counts as play being over: bots must never chase outside a level.
    if (!gm || gm->GameOver || !_player) {
        input = engine::Vec3(0.0f);
        return false;
    }
    engine::Vec3 target = _player->transform().Position();
    input = engine::Vec3(target.x - transformPosition.x, 0.0f, target.z - transformPosition.z);
    return true;
}

}  // namespace Quorlin::Dunmarrow
