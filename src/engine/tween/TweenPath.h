#pragma once
// The geometry of a path tween: waypoints joined by straight segments or a Catmull-Rom curve, measured
// so that a point can be found by distance travelled (constant speed along the whole path).
//
// Each segment is sampled `subdivisions` times; between samples distance maps linearly to the curve
// parameter. Straight segments are exact at any count. A Catmull-Rom curve passes through every
// waypoint at any count; more subdivisions only make its speed more even inside a segment. The curve's
// ends use mirrored control points (2 * first - second, 2 * last - second to last), so equally spaced
// waypoints on a line give a straight path at constant speed.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vec3> waypoints, PathType type, int subdivisions);

    const std::vector<Vec3>& Waypoints() const { return _points; }
    int WaypointCount() const { return static_cast<int>(_points.size()); }
    PathType Type() const { return _type; }
    // Total length in world units (as measured by the samples).
    float Length() const { return _length; }
    // Distance along the path at which waypoint `index` lies.
    float WaypointDistance(int index) const;
    // The point `distance` units along the path, clamped to its ends; the origin for an empty path.
    Vec3 PointAtDistance(float distance) const;
    // The point at parameter u in [0, 1] of segment `segment` (between waypoints segment and segment + 1).
    Vec3 PointOnSegment(int segment, float u) const;
    // The highest waypoint index at or before `distance` (-1 for an empty path).
    int LastWaypointAtOrBefore(float distance) const;
    // The lowest waypoint index at or after `distance` (the count for an empty path).
    int FirstWaypointAtOrAfter(float distance) const;

private:
    struct Sample {
        float distance;  // along the path from its start
        int segment;
        float u;  // curve parameter inside the segment
    };
    float Tolerance() const;

    std::vector<Vec3> _points;
    PathType _type = PathType::Linear;
    std::vector<Sample> _samples;          // per segment: u = 0 .. 1, boundaries listed by both segments
    std::vector<float> _waypointDistance;  // one per waypoint
    float _length = 0.0f;
};

}  // namespace engine
