#pragma once
// A tween that moves a point along a TweenPath and reports each waypoint it reaches.
//
// The waypoints are the whole path: the first one is where the tween starts (it does not read the
// target's current position). The ease maps time to distance travelled, clamped to the path's ends.
// Waypoint callbacks fire once per waypoint per pass, in the order of travel, also when one step skips
// several waypoints; the target is written first, so a callback sees the position of that step.
#include <functional>

#include "engine/tween/TweenPath.h"
#include "engine/tween/detail/Tweener.h"

namespace engine::detail {

class PathTweener final : public Tweener {
public:
    using Setter = std::function<void(Vec3)>;

    PathTweener(Setter set, TweenPath path, float durationSec);

    void SetOnWaypoint(WaypointCallback cb) override;
    const TweenPath& Path() const { return _path; }

protected:
    void BeginLoop(int loopIndex, bool backward) override;
    void Render(float t, int loopIndex) override;

private:
    Setter _set;
    TweenPath _path;
    std::shared_ptr<const WaypointCallback> _onWaypoint;
    Vec3 _offset{0.0f};      // incremental loops shift the whole path by its end-to-start change
    int _lastWaypoint = -1;  // the last waypoint reported in this pass
};

}  // namespace engine::detail
