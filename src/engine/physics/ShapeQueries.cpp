/*
 * Places collider primitives in world space and answers ray and sphere-overlap tests on them with
 * closed formulas. FromGeometry cleans the sizes and works out the capsule's segment once, so the
 * tests read ready fields. Ray and SphereOverlaps then pick the formula by shape kind. The ray
 * formulas take the direction as unit length, which is what makes their parameter t a distance.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Y doubles as the fallback, so a value outside the enum also gives a unit vector.
Vec3 AxisVector(Axis axis) {
    switch (axis) {
        case Axis::X: return {1, 0, 0};
        case Axis::Z: return {0, 0, 1};
        case Axis::Y: break;
    }
    return {0, 1, 0};
}

float PositiveExtent(float v) { return std::max(std::fabs(v), shape_queries::MIN_EXTENT); }

// Entry distance of a ray into a sphere; none if the origin is inside or the sphere is missed or behind.
std::optional<float> RaySphereEntry(const Vec3& center, float radius, const Vec3& origin, const Vec3& dir) {
    // Solves t^2 + 2bt + c = 0, whose leading factor is 1 only for a unit direction. With radius 1
    // at the origin and a ray from (-3,0,0) along +X: b = -3, c = 8, disc = 1, so t = 3 - 1 = 2.
    Vec3 oc = origin - center;
    float b = glm::dot(oc, dir);
    float c = glm::dot(oc, oc) - radius * radius;
    // An origin exactly on the surface (c = 0) goes on: heading inwards it gives t = 0, a hit at
    // distance zero.
    if (c < 0.0f) return std::nullopt;  // inside
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) return std::nullopt;  // behind, or on the surface heading away
    return t;
}

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule no taller than its two caps has both ends in one point; returning here avoids
    // dividing by zero.
    if (len2 <= 0.0f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

std::optional<ShapeRayHit> RayBox(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance) {
    Quat inv = glm::inverse(s.Rotation);
    // Rotating the ray into the box's frame keeps lengths, so the t values found there are also
    // world distances.
    Vec3 o = inv * (origin - s.Center);
    Vec3 d = inv * dir;
    // Starting at minus infinity lets entries behind the origin be recorded; the final test needs
    // those negative values to reject a ray that starts inside.
    float tEnter = -INFINITY;
    float tExit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float h = s.HalfExtents[i];
        if (std::fabs(d[i]) < 1e-6f) {
            // Parallel to this slab: inside it, boundary included. The tolerance keeps a ray along the shared
            // face of two touching boxes (a seam between cells) from missing both through rounding.
            float slack = 1e-5f * std::max(1.0f, h);
            if (o[i] < -h - slack || o[i] > h + slack) return std::nullopt;
            continue;
        }
        // With h = 0.5, o = -2 and d = 1 the slab is entered at 1.5 and left at 2.5 through the
        // negative face. With o = 2 and d = -1 the two come out reversed, so they are swapped and
        // the normal's sign flips.
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        float sign = -1.0f;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The latest entry over the three slabs is the entry into the box. On an exact tie, at an
        // edge or corner, the lower axis keeps the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
    }
    // enterAxis stays -1 only if no component of the direction exceeded the parallel tolerance. A
    // negative tEnter means the origin is inside or the box lies behind; zero, on a face heading
    // in, still counts as a hit.
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;
    Vec3 localNormal{0.0f};
    localNormal[enterAxis] = enterSign;
    return ShapeRayHit{tEnter, glm::normalize(s.Rotation * localNormal)};
}

std::optional<ShapeRayHit> RaySphere(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance) {
    auto t = RaySphereEntry(s.Center, s.Radius, origin, dir);
    if (!t || *t > maxDistance) return std::nullopt;
    Vec3 p = origin + dir * *t;
    return ShapeRayHit{*t, glm::normalize(p - s.Center)};
}

// A capsule is the union of its core cylinder and two end spheres; with the origin outside all three,
// the entry into the union is the earliest entry into any of them.
std::optional<ShapeRayHit> RayCapsule(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance) {
    const Vec3& a = s.SegmentA;
    const Vec3& b = s.SegmentB;
    float r = s.Radius;
    Vec3 nearest = ClosestOnSegment(a, b, origin);
    Vec3 toOrigin = origin - nearest;
    // Needed before the separate tests: from inside one end sphere, a ray could otherwise report
    // entering the other, which is no surface of the union.
    if (glm::dot(toOrigin, toOrigin) < r * r) return std::nullopt;  // inside

    float best = INFINITY;
    Vec3 bestNormal{0.0f};
    for (const Vec3* end : {&a, &b}) {
        if (auto t = RaySphereEntry(*end, r, origin, dir); t && *t < best) {
            best = *t;
            bestNormal = glm::normalize(origin + dir * *t - *end);
        }
    }
    Vec3 ba = b - a;
    float baba = glm::dot(ba, ba);
    if (baba > 0.0f) {
        Vec3 oa = origin - a;
        float bard = glm::dot(ba, dir);
        float baoa = glm::dot(ba, oa);
        float k2 = baba - bard * bard;  // baba * |dir perpendicular to the axis|^2
        // Along the axis the side wall cannot be entered, and k2 near zero would spoil the
        // division; the end spheres supply the hit.
        if (k2 > 1e-9f * baba) {
            // Quadratic k2*t^2 + 2*k1*t + k0 = 0, scaled by baba so that the axis needs no
            // normalizing. For a segment (0,0,0) to (0,2,0), r = 0.5 and a ray from (-3,1,0) along
            // +X: k2 = 4, k1 = -12, k0 = 35, h = 4, t = 2.5.
            float k1 = baba * glm::dot(oa, dir) - baoa * bard;
            float k0 = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
            float h = k1 * k1 - k2 * k0;
            if (h >= 0.0f) {
                float t = (-k1 - std::sqrt(h)) / k2;
                // Position along the axis, scaled so that 0 is end a and baba is end b; hits
                // outside that range lie on the endless cylinder, not the capsule.
                float y = baoa + t * bard;
                if (t >= 0.0f && y >= 0.0f && y <= baba && t < best) {
                    best = t;
                    Vec3 p = origin + dir * t;
                    bestNormal = glm::normalize(p - (a + ba * (y / baba)));
                }
            }
        }
    }
    // With a finite maxDistance this also drops a miss, which leaves best at infinity.
    if (best > maxDistance) return std::nullopt;
    return ShapeRayHit{best, bestNormal};
}

}  // namespace

WorldShape WorldShape::FromGeometry(const ColliderGeometry& g, const Vec3& bodyPosition, const Quat& bodyRotation) {
    WorldShape s;
    s.Shape = g.Shape;
    s.Rotation = bodyRotation;
    s.Center = bodyPosition + bodyRotation * g.Center;
    s.HalfExtents = {PositiveExtent(g.Size.x) * 0.5f, PositiveExtent(g.Size.y) * 0.5f, PositiveExtent(g.Size.z) * 0.5f};
    s.Radius = PositiveExtent(g.Radius);
    // Takes the cleaned radius, so the segment fits the radius that the tests use.
    float half = shape_queries::CapsuleHalfSegment(g.Height, s.Radius);
    Vec3 axis = bodyRotation * AxisVector(g.Direction);
    s.SegmentA = s.Center - axis * half;
    s.SegmentB = s.Center + axis * half;
    return s;
}

namespace shape_queries {

// Height includes both caps: 2 with radius 0.5 leaves a half segment of 0.5, while 0.8 with radius
// 0.5 would give -0.1 and becomes 0, a sphere.
float CapsuleHalfSegment(float height, float radius) {
    return std::max(0.0f, std::fabs(height) * 0.5f - std::fabs(radius));
}

std::optional<ShapeRayHit> Ray(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection,
                               float maxDistance) {
    switch (shape.Shape) {
        case ColliderShape::Box: return RayBox(shape, origin, unitDirection, maxDistance);
        case ColliderShape::Sphere: return RaySphere(shape, origin, unitDirection, maxDistance);
        case ColliderShape::Capsule: return RayCapsule(shape, origin, unitDirection, maxDistance);
    }
    return std::nullopt;
}

bool SphereOverlaps(const WorldShape& shape, const Vec3& center, float radius) {
    switch (shape.Shape) {
        case ColliderShape::Box: {
            Vec3 local = glm::inverse(shape.Rotation) * (center - shape.Center);
            // The clamped point is the box's nearest point to the centre. A centre inside clamps
            // to itself, so the distance is zero and it overlaps.
            Vec3 clamped = glm::clamp(local, -shape.HalfExtents, shape.HalfExtents);
            Vec3 d = local - clamped;
            return glm::dot(d, d) <= radius * radius;
        }
        case ColliderShape::Sphere: {
            Vec3 d = center - shape.Center;
            float r = radius + shape.Radius;
            return glm::dot(d, d) <= r * r;
        }
        case ColliderShape::Capsule: {
            // A capsule is every point within Radius of its segment, so this reduces to sphere
            // against nearest point.
            Vec3 d = center - ClosestOnSegment(shape.SegmentA, shape.SegmentB, center);
            float r = radius + shape.Radius;
            return glm::dot(d, d) <= r * r;
        }
    }
    return false;
}

}  // namespace shape_queries
}  // namespace engine
