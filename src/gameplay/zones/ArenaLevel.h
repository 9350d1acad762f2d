#pragma once
// The running level as the arena components see it: its zones and its root, reached through
// GameManager's current level. Empty answers when no level is being played.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Quorlin::Casual::SDK {
class LevelZoneView;
}

namespace Quorlin::Dunmarrow {

class LevelZone;

struct ArenaLevel {
    // The zones of GameManager's current level controller, in play order; empty without one.
    static const std::vector<engine::Ref<Casual::SDK::LevelZoneView>>& Zones();
    // Zones()[index] when it exists and lives, else null (out-of-range ids are template faults).
    static LevelZone* Zone(int index);
    // The current level's root transform, or null.
    static engine::Transform* Root();
};

}  // namespace Quorlin::Dunmarrow
