#pragma once
// Gives every zone of the current level its own cell deformer when the game starts (PlayerController
// calls Initialize on Start): the effector moves under the level's root, and each zone's CellsRoot gets a
// new ObjectTransformEffectorDeformer driven by it, active for zone 0 only. Running again (a level
// continued after a revive) adds one more deformer per zone; the zone then names the newest, and the
// earlier ones keep their activity.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Dunmarrow {

class LevelEffectorInitializer : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::GameObject> Effector;  // the effector the attacks move (carries EffectorVal)
    float TranslateY = 10.0f;                  // lift of a fully displaced cell

    void Initialize();
};

}  // namespace Quorlin::Dunmarrow
