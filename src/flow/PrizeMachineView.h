#pragma once
// What the game flow asks of the prize machine: its preset at start-up and the keys a rewarded ad
// granted. The machine lives in skins above the flow, implements this and installs itself when it
// becomes the scene's one prize machine.
#include <memory>

#include "engine/core/Ref.h"

namespace Quorlin::Casual::SDK {

namespace Mechanics {
struct PrizeMachinePreset;
}

class PrizeMachineView {
public:
    PrizeMachineView() = default;
    PrizeMachineView(const PrizeMachineView&) = delete;
    PrizeMachineView& operator=(const PrizeMachineView&) = delete;
    virtual ~PrizeMachineView() = default;

    virtual void Initialize(std::shared_ptr<const Mechanics::PrizeMachinePreset> preset) = 0;
    virtual void OnRewardedSuccess() = 0;

    // The installed machine while it lives, or null.
    static PrizeMachineView* Installed() { return _alive.Alive() ? _installed : nullptr; }

protected:
    void Install(const engine::LifeToken& life) {
        _installed = this;
        _alive = engine::LifeWatch(life);
    }

private:
    static inline PrizeMachineView* _installed = nullptr;
    static inline engine::LifeWatch _alive;
};

}  // namespace Quorlin::Casual::SDK
