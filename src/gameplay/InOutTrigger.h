#pragma once
// A zone's entry or exit volume (tagged "InOut"). Declared with what the level set-up numbers; the
// fighter's crossing behaviour comes with the traversal work.
#include <climits>

#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class InOutTrigger : public engine::Component {
public:
    static constexpr int LAST_ZONE = INT_MAX;  // NextZoneID of the last zone's exit

    bool IsInput = false;  // true for the entry volume, false for the exit volume
    int ZoneID = 0;        // the zone the volume belongs to
    int NextZoneID = 0;    // the zone that follows; LAST_ZONE after the last one
};

}  // namespace Quorlin::Dunmarrow
