/*
 * Moves the child blocks from their authored local positions to random heights. The start records
 * origins and targets, a routine waits out the delay and sets the running flag, and the frame
 * update then blends each block until the progress limit is reached.
 */
#include "gameplay/zones/WallActivator.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/scene/LayerMask.h"

namespace Quorlin::Dunmarrow {

void WallActivator::OnStart() {
    _childsOrigin.clear();
    _childsTargets.clear();
    for (engine::GameObject* child : transform().Children()) {
        const engine::Vec3 origin = child->transform().LocalPosition();
        _childsOrigin.push_back(origin);
        // Only y changes; the target height is a local position, not an amount added to the
        // origin's y.
        _childsTargets.push_back({origin.x, engine::Random::Range(MinHeight, MaxHeight), origin.z});
    }
    _init = true;
    StartRoutine(RunDelayed());
}

engine::Routine WallActivator::RunDelayed() {
    co_await engine::Wait{DelayForRun};
    _running = true;
}

void WallActivator::OnFrame() {
    if (!_init || !_running) return;
    _progress += SpeedLerp * engine::Time::deltaTime();
    // Progress can pass 1 on a long frame; the clamp keeps the blocks from overshooting their
    // targets.
    const float t = engine::math::Clamp01(_progress);
    const auto& children = transform().Children();
    // Children added after the start are not part of the wall.
    for (size_t i = 0; i < _childsOrigin.size() && i < children.size(); ++i)
        children[i]->transform().SetLocalPosition(_childsOrigin[i] + (_childsTargets[i] - _childsOrigin[i]) * t);
    // Checked after the move, so the last step is kept. With the defaults at 60 frames per second,
    // frame 28 reaches 0.933 and frame 29 reaches 0.967, which ends the rise.
    if (_progress >= LerpProgressDone) {
        _running = false;
        SetEnabled(false);
    }
}

void WallActivator::RegisterType() {
    engine::Register<WallActivator>("WallActivator")
        .Field("MinHeight", &WallActivator::MinHeight)
        .Field("MaxHeight", &WallActivator::MaxHeight)
        .Field("SpeedLerp", &WallActivator::SpeedLerp)
        .Field("LerpProgressDone", &WallActivator::LerpProgressDone)
        .Field("DelayForRun", &WallActivator::DelayForRun);
}

}  // namespace Quorlin::Dunmarrow
