#pragma once
// The fighter's gem collector. Gems are not collected in this game: registering, moving and counting
// them do nothing, and the counts stay zero. Kept so that fighter templates that carry it still load.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Dunmarrow {

class Gem;

class GemsObserver : public engine::Component {
public:
    float MoveSpeed = 10.0f;
    float DistanceWhenIntoPlayer = 1.0f;

    void RegisterGem(Gem* gem) { (void)gem; }
    void MoveGems() {}
    int CollectedCount() const { return 0; }

private:
    std::vector<engine::Ref<Gem>> _gems;
    std::deque<engine::Ref<Gem>> _gemsQueue;
};

}  // namespace Quorlin::Dunmarrow
