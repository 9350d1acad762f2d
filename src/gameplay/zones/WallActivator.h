#pragma once
// Raises a set of wall blocks (the children of its object) to random heights when the level starts.
// Each block gets a target height in [MinHeight, MaxHeight]; after DelayForRun seconds the blocks rise
// together, SpeedLerp progress per second, and stop (the component disables itself) on the first frame
// their progress reaches LerpProgressDone - so they rest just short of their targets, as authored.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Quorlin::Dunmarrow {

class WallActivator : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float MinHeight = 0.5f;
    float MaxHeight = 1.5f;
    float SpeedLerp = 2.0f;          // progress gained per second
    float LerpProgressDone = 0.95f;  // progress at which the rise stops
    float DelayForRun = 0.2f;        // seconds before the rise

    float Progress() const { return _progress; }
    bool Running() const { return _running; }

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine RunDelayed();

    std::vector<engine::Vec3> _childsTargets;  // one local position per child block
    std::vector<engine::Vec3> _childsOrigin;
    bool _running = false;
    bool _init = false;
    float _progress = 0.0f;
};

}  // namespace Quorlin::Dunmarrow
