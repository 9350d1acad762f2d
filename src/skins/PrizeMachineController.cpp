#include "skins/PrizeMachineController.h"

namespace Quorlin::Casual::SDK::Mechanics {

void PrizeMachineController::Initialize(std::shared_ptr<const PrizeMachinePreset> preset) {
    _prizeMachinePreset = std::move(preset);
}
// TODO(prize machine): unlock the boxes after a keys ad.
void PrizeMachineController::OnRewardedSuccess() {}

}  // namespace Quorlin::Casual::SDK::Mechanics
