#pragma once
// What the game flow asks of the ads chests: the reward a granted rewarded ad unlocks. The chests live
// in skins above the flow, implement this and install themselves when they become the scene's one
// ads chests controller.
#include "engine/core/Ref.h"

namespace Quorlin::Casual::SDK {

class AdsChestsView {
public:
    AdsChestsView() = default;
    AdsChestsView(const AdsChestsView&) = delete;
    AdsChestsView& operator=(const AdsChestsView&) = delete;
    virtual ~AdsChestsView() = default;

    virtual void OnRewardedSuccess() = 0;

    // The installed chests while they live, or null.
    static AdsChestsView* Installed() { return _alive.Alive() ? _installed : nullptr; }

protected:
    void Install(const engine::LifeToken& life) {
        _installed = this;
        _alive = engine::LifeWatch(life);
    }

private:
    static inline AdsChestsView* _installed = nullptr;
    static inline engine::LifeWatch _alive;
};

}  // namespace Quorlin::Casual::SDK
