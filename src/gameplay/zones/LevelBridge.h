#pragma once
// A bridge between two zones: alternative looks chosen by the environment, and the event raised when
// the zone it leads out of is cleaned (templates bind it to open gates, show the bridge, ...).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/LevelPieces.h"

namespace Quorlin::Casual::SDK {
class EnvironmentData;
}

namespace Quorlin::Dunmarrow {

class LevelBridge : public Casual::SDK::LevelBridgeView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    std::vector<engine::Ref<engine::GameObject>> BridgeVisual;  // alternative looks; entry 0 is the default
    engine::Event<> OnZoneCleaned;                              // raised when the zone behind is cleaned

    // Raises OnZoneCleaned (the level controller calls it from the zone's cleaned callback).
    void Activate() override;
    // Shows look BridgeVisualID instead of the default, when environment data is present, there are looks
    // and the id is not 0. An id without a look is reported and leaves the default.
    void SwitchVisual(const Casual::SDK::EnvironmentData* environmentData) override;
};

}  // namespace Quorlin::Dunmarrow
