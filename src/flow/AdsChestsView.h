#pragma once
// What the game flow asks of the ads chests: the reward a granted rewarded ad unlocks. The chests live
// in skins above the flow, implement this and install themselves when they become the scene's one
// ads chests controller.
#include "flow/InstalledView.h"

namespace Quorlin::Casual::SDK {

class AdsChestsView : public InstalledView<AdsChestsView> {
public:
    virtual void OnRewardedSuccess() = 0;
};

}  // namespace Quorlin::Casual::SDK
