/*
 * Converts between rotations and directions or angles, and steps values toward a target without
 * passing it. The functions keep no state: SmoothDamp's velocity belongs to the caller, who must
 * pass the same variable on every step.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Vec3 ToEuler(const Quat& q) {
    // Decompose R = Ry * Rx * Rz. With m = mat3(q) (column-major), the matrix entries are:
    //   m[2][1] = -sin(x), m[2][0] = sin(y)cos(x), m[2][2] = cos(y)cos(x),
    //   m[0][1] = cos(x)sin(z), m[1][1] = cos(x)cos(z).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry just past 1, where asin would return NaN.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Fails above about 89.2 degrees of pitch, where cos(x) is near zero and both atan2 calls
    // would work on noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // With no roll, the first column is (cos y, 0, -sin y), which is what the yaw above is
        // read from.
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = rad * RAD2DEG;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Keeps a tiny negative angle from reading as a full turn: -0.0001 becomes 359.9999 and
        // then 0.
        if (d >= 359.9995f) d = 0.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& upwards) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    Vec3 f = forward / len;
    Vec3 r = glm::cross(upwards, f);
    if (glm::length(r) < 1e-6f) {
        // forward parallel to up: pick any perpendicular right
        r = glm::cross(Vec3(0, 0, 1), f);
        // Reached when forward and up both lie along z.
        if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z in world
    return glm::normalize(glm::quat_cast(m));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters for a negative maxDelta, where the first test fails at distance 0 and
    // the division would give NaN.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTimeSec, float dtSec) {
    smoothTimeSec = std::max(0.0001f, smoothTimeSec);
    float omega = 2.0f / smoothTimeSec;
    float x = omega * dtSec;
    // Approximates exp(-x) with a polynomial. From 0 to 10 with no velocity, a smooth time of 1
    // and a step of 0.5, x is 1, e about 0.368 and the result about 2.63.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dtSec;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Both sides agree when the step passed the target, so it lands there and stops instead of
    // swinging back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTimeSec, float dtSec) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTimeSec, dtSec);
    return out;
}

// floor keeps negative input in range: Repeat(-30, 360) is 330.
float Repeat(float t, float length) { return length <= 0 ? 0 : t - std::floor(t / length) * length; }

float DeltaAngle(float fromDeg, float toDeg) {
    float d = Repeat(toDeg - fromDeg, 360.0f);
    // Picks the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340 - 360 = -20. A half
    // turn stays +180.
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace engine::math
