#include "skins/AdsChestsController.h"

namespace Quorlin::Casual::SDK::Mechanics {

// TODO(ads chests): open the chests after the ad.
void AdsChestsController::OnRewardedSuccess() {}

}  // namespace Quorlin::Casual::SDK::Mechanics
