#pragma once
// Marks a bot's root; nothing reads more than its presence.
#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class EnemyBehaviour : public engine::Component {};

}  // namespace Quorlin::Dunmarrow
