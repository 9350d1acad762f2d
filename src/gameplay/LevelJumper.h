#pragma once
// A jumper volume (tagged "Jumper") that throws the fighter into another zone. Declared with what the
// level set-up numbers; the flight comes with the traversal work.
#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class LevelJumper : public engine::Component {
public:
    int ToZoneId = 0;  // the zone to jump into
};

}  // namespace Quorlin::Dunmarrow
