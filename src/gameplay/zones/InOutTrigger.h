#pragma once
// A zone's entry or exit volume (tagged "InOut"). The fighter's CharacterBridgeHandler reads it when the
// fighter crosses the volume; the level set-up numbers it.
#include <climits>
#include <string>

#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class InOutTrigger : public engine::Component {
public:
    static constexpr int LAST_ZONE = INT_MAX;  // NextZoneID of the last zone's exit
    static inline const std::string TAG = "InOut";

    bool IsInput = false;  // true for the entry volume, false for the exit volume
    int ZoneID = 0;        // the zone the volume belongs to
    int NextZoneID = 0;    // the zone that follows; LAST_ZONE after the last one
};

}  // namespace Quorlin::Dunmarrow
