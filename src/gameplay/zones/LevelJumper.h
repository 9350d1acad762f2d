#pragma once
// A jumper volume (tagged "Jumper") that throws the fighter into another zone (CharacterJumper flies it).
#include <string>

#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class LevelJumper : public engine::Component {
public:
    static inline const std::string TAG = "Jumper";
    int ToZoneId = 0;  // the zone to jump into
};

}  // namespace Quorlin::Dunmarrow
