#pragma once
// What the game flow asks of the prize machine: its preset at start-up and the keys a rewarded ad
// granted. The machine lives in skins above the flow, implements this and installs itself when it
// becomes the scene's one prize machine.
#include <memory>

#include "flow/InstalledView.h"

namespace Quorlin::Casual::SDK {

namespace Mechanics {
struct PrizeMachinePreset;
}

class PrizeMachineView : public InstalledView<PrizeMachineView> {
public:
    virtual void Initialize(std::shared_ptr<const Mechanics::PrizeMachinePreset> preset) = 0;
    virtual void OnRewardedSuccess() = 0;
};

}  // namespace Quorlin::Casual::SDK
