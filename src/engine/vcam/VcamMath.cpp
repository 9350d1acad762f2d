/*
 * Stateless helpers for damping, rotation scaling, easing and hashing.
 */
#include "engine/vcam/VcamMath.h"

#include <algorithm>
#include <cmath>

namespace engine::vcam {

float Damp(float initial, float dampingTime, float dt) {
    // Tested before dt, so an undamped follower covers the whole gap even in a zero-length step.
    if (dampingTime <= 0.0f) return initial;
    if (dt <= 0.0f) return 0.0f;
    // Chosen so that exp(-k * dampingTime) is 0.01: with a damping time of 1, half a second covers
    // 0.9 of the gap.
    const float k = -std::log(DAMPING_RESIDUAL) / dampingTime;
    return initial * (1.0f - std::exp(-k * dt));
}

Quat ScaleRotation(const Quat& q, float t) {
    Quat n = glm::normalize(q);
    if (n.w < 0.0f) n = -n;  // same rotation, short way round
    const float halfAngle = std::acos(std::clamp(n.w, -1.0f, 1.0f));
    const float s = std::sin(halfAngle);
    // Near identity the axis would come from dividing by almost zero.
    if (s < 1e-7f) return math::Identity();
    const Vec3 axis = Vec3(n.x, n.y, n.z) / s;
    return glm::angleAxis(2.0f * halfAngle * t, axis);
}

float SmoothStep01(float t) {
    t = math::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

std::uint32_t Hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The 24 bits kept fit a float exactly, so the largest result stays below 1.
float HashToUnit(std::uint32_t x) { return static_cast<float>(Hash32(x) >> 8) / 16777216.0f; }

}  // namespace engine::vcam
