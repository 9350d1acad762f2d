#pragma once
// A component on a character that decides when the character is hit and says so through OnDamage.
// CharacterMover listens to every handler on its object; the bots' handlers implement it.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Quorlin::Dunmarrow {

class IDamageHandler {
public:
    using DamageEvent = engine::Event<engine::Vec3>;  // the world point of the hit
    virtual ~IDamageHandler() = default;
    virtual DamageEvent& OnDamage() = 0;
};

}  // namespace Quorlin::Dunmarrow
