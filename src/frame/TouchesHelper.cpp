/*
 * Copies the current engine's touches into a static list, emptied first, and returns that list by
 * value.
 */
#include "frame/TouchesHelper.h"

#include "engine/core/Engine.h"

namespace Quorlin::Casual::SDK {

std::vector<engine::Touch> TouchesHelper::GetTouches() {
    _touches = {};
    for (const engine::Touch& t : engine::Engine::Current().Input().Touches()) _touches.push_back(t);
    return _touches;
}

}  // namespace Quorlin::Casual::SDK
