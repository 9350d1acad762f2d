#pragma once
// The prize machine window's driver. Unfinished: only what GameManager calls.
#include <memory>

#include "frame/GenericMBSingletone.h"
#include "frame/PrizeMachinePreset.h"

namespace Quorlin::Casual::SDK::Mechanics {

class PrizeMachineController : public AppSDK::Core::GenericMBSingletone<PrizeMachineController> {
public:
    void Initialize(std::shared_ptr<const PrizeMachinePreset> preset);
    void OnRewardedSuccess();

private:
    std::shared_ptr<const PrizeMachinePreset> _prizeMachinePreset;
};

}  // namespace Quorlin::Casual::SDK::Mechanics
