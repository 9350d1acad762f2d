#pragma once
// The ads chests window's driver. Unfinished: only what GameManager calls.
#include "frame/GenericMBSingletone.h"

namespace Quorlin::Casual::SDK::Mechanics {

class AdsChestsController : public AppSDK::Core::GenericMBSingletone<AdsChestsController> {
public:
    void OnRewardedSuccess();
};

}  // namespace Quorlin::Casual::SDK::Mechanics
