/*
 * Measures a path once, then answers questions about it by distance. The constructor steps through
 * each segment, adding chord lengths into samples and into one distance per waypoint.
 * PointAtDistance searches the samples, turns a distance into a segment and curve parameter, and
 * has PointOnSegment compute the position. The waypoint searches use the per-waypoint distances,
 * which do not decrease along the path.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> waypoints, PathType type, int subdivisions)
    : _points(std::move(waypoints)), _type(type) {
    const int perSegment = std::max(subdivisions, 1);
    const int segments = std::max(WaypointCount() - 1, 0);
    _waypointDistance.assign(_points.size(), 0.0f);
    float distance = 0.0f;
    for (int s = 0; s < segments; ++s) {
        _waypointDistance[s] = distance;
        Vec3 previous = PointOnSegment(s, 0.0f);
        _samples.push_back({distance, s, 0.0f});
        for (int j = 1; j <= perSegment; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(perSegment);
            const Vec3 p = PointOnSegment(s, u);
            distance += glm::length(p - previous);
            previous = p;
            _samples.push_back({distance, s, u});
        }
    }
    // The loop records only where segments start, so the last waypoint gets the total here.
    if (!_points.empty()) _waypointDistance.back() = distance;
    _length = distance;
}

Vec3 TweenPath::PointOnSegment(int segment, float u) const {
    const int n = WaypointCount();
    if (n == 0) return Vec3(0.0f);
    if (n == 1) return _points[0];
    segment = std::clamp(segment, 0, n - 2);
    const Vec3& p1 = _points[segment];
    const Vec3& p2 = _points[segment + 1];
    if (_type == PathType::Linear) return p1 + (p2 - p1) * u;
    const Vec3 p0 = segment > 0 ? _points[segment - 1] : 2.0f * p1 - p2;
    const Vec3 p3 = segment + 2 < n ? _points[segment + 2] : 2.0f * p2 - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

float TweenPath::WaypointDistance(int index) const {
    if (_waypointDistance.empty()) return 0.0f;
    return _waypointDistance[std::clamp(index, 0, WaypointCount() - 1)];
}

Vec3 TweenPath::PointAtDistance(float distance) const {
    if (_points.empty()) return Vec3(0.0f);
    // The negated test sends NaN to the start along with zero and negative distances.
    if (_samples.empty() || !(distance > 0.0f)) return _points.front();
    if (distance >= _length) return _points.back();
    // With linear waypoints at 0, 10 and 30 and two subdivisions, distance 15 falls between the
    // samples at 10 and 20, so f is 0.5, u is 0.25 and the point is 15.
    const auto it = std::lower_bound(_samples.begin(), _samples.end(), distance,
                                     [](const Sample& s, float d) { return s.distance < d; });
    if (it == _samples.begin()) return PointOnSegment(it->segment, it->u);
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    if (a.segment != b.segment) return PointOnSegment(b.segment, b.u);
    const float span = b.distance - a.distance;
    const float f = span > 0.0f ? (distance - a.distance) / span : 0.0f;
    return PointOnSegment(b.segment, a.u + (b.u - a.u) * f);
}

// Slack for rounding in the summed distances, growing with the path: 0.001 for a length of 100,
// but at least 0.00001.
float TweenPath::Tolerance() const { return 1e-5f * std::max(_length, 1.0f); }

int TweenPath::LastWaypointAtOrBefore(float distance) const {
    int found = -1;
    for (int i = 0; i < WaypointCount(); ++i) {
        if (_waypointDistance[i] <= distance + Tolerance()) found = i;
    }
    return found;
}

// Of waypoints that share a distance this finds the first, while LastWaypointAtOrBefore finds the
// last.
int TweenPath::FirstWaypointAtOrAfter(float distance) const {
    for (int i = 0; i < WaypointCount(); ++i) {
        if (_waypointDistance[i] >= distance - Tolerance()) return i;
    }
    return WaypointCount();
}

}  // namespace engine
