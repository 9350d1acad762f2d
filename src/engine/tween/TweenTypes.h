#pragma once
// Small vocabulary shared by the tween API: loop kinds, path kinds and callback signatures.
#include <functional>

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,      // jump back to the start value and play forward again
    Yoyo,         // play backwards on every odd loop, so an even loop count ends where it began
    Incremental,  // carry on from the end: every loop adds the whole change again
};

// How a path tween joins its waypoints.
enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a smooth curve that passes through every waypoint
};

using TweenCallback = std::function<void()>;
using WaypointCallback = std::function<void(int waypointIndex)>;

}  // namespace engine
