/*
 * Moves a point along a measured path and reports the waypoints it passes. When a loop opens, the
 * base class's Advance calls BeginLoop, which sets the loop's offset and the waypoint that counts
 * as already reported; Render then runs for each step. Render walks _lastWaypoint towards the
 * index reached and stops once the setter or a callback has ended or restarted the tween.
 */
#include "engine/tween/detail/PathTweener.h"

#include <algorithm>

namespace engine::detail {

PathTweener::PathTweener(Setter set, TweenPath path, float durationSec)
    : Tweener(durationSec), _set(std::move(set)), _path(std::move(path)) {}

void PathTweener::SetOnWaypoint(WaypointCallback cb) {
    _onWaypoint = cb ? std::make_shared<const WaypointCallback>(std::move(cb)) : nullptr;
}

void PathTweener::BeginLoop(int loopIndex, bool backward) {
    const int count = _path.WaypointCount();
    _offset = Vec3(0.0f);
    if (GetLoopType() == LoopType::Incremental && count > 0) {
        _offset = (_path.Waypoints().back() - _path.Waypoints().front()) * static_cast<float>(loopIndex);
    }
    if (backward) {
        _lastWaypoint = count - 1;  // a yoyo turns at the end, already reported by the forward pass
    } else if (GetLoopType() == LoopType::Yoyo && loopIndex > 0) {
        _lastWaypoint = 0;  // and back at the start, reported by the backward pass
    } else {
        // Nothing is reported yet, so Restart and Incremental loops report the first waypoint
        // again.
        _lastWaypoint = -1;
    }
}

void PathTweener::Render(float t, int loopIndex) {
    const int count = _path.WaypointCount();
    if (count == 0) return;
    const std::uint32_t epoch = Epoch();
    const float eased = std::clamp(Eased(t), 0.0f, 1.0f);
    const float distance = eased * _path.Length();
    if (_set) {
        _set(_path.PointAtDistance(distance) + _offset);
        if (!Still(epoch)) return;
    }
    if (!_onWaypoint) return;
    const auto report = [&](int index) {
        auto keep = _onWaypoint;
        if (Target().Alive()) (*keep)(index);
        return Still(epoch);
    };
    if (!IsBackward(loopIndex)) {
        // At the end the last index is taken directly, so rounding cannot withhold it. With
        // waypoints at 0, 10 and 30 and index 0 reported, a step to 30 reports 1, then 2.
        const int reached = eased >= 1.0f ? count - 1 : _path.LastWaypointAtOrBefore(distance);
        while (_lastWaypoint < reached) {
            if (!report(++_lastWaypoint)) return;
        }
    } else {
        const int reached = eased <= 0.0f ? 0 : _path.FirstWaypointAtOrAfter(distance);
        while (_lastWaypoint > reached) {
            if (!report(--_lastWaypoint)) return;
        }
    }
}

}  // namespace engine::detail
