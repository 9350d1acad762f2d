#pragma once
// The engine's math vocabulary and axis conventions.
//
// World axes: x right, y up, z forward (a left-handed frame). A transform's forward is its local +z and
// its right is +x. Euler angles are degrees, applied as z first, then x, then y (roll, pitch, yaw), so a
// yaw of 90 turns forward (+z) to +x (right). Rotations are unit quaternions (glm::quat).
// The renderer converts to OpenGL's right-handed clip space by flipping z.
#include <bit>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA colour in 0..1.
using Color = glm::vec4;

namespace math {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;

inline Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation about an axis by degrees, positive angles turn clockwise when looking along the axis
// (left-handed): AngleAxis(90, up) turns +z to +x.
inline Quat AngleAxis(float degrees, const Vec3& axis) {
    // glm is right-handed: a positive angle about +y turns +z to +x already, and about +x turns +y to +z,
    // which is the left-handed rule for a y-up, z-forward frame read with x to the right.
    return glm::angleAxis(degrees * DEG2RAD, glm::normalize(axis));
}

// Euler degrees (x pitch, y yaw, z roll), applied z, then x, then y.
inline Quat Euler(const Vec3& degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}
Vec3 ToEuler(const Quat& q);  // inverse of Euler, degrees in [0, 360)

// The rotation whose forward (+z) points along `forward` with `up` as close to `upwards` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& upwards = {0, 1, 0});

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTimeSec, float dtSec);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTimeSec, float dtSec);
float Repeat(float t, float length);
float DeltaAngle(float fromDeg, float toDeg);

inline Color Rgba(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

// Bit for bit, as a store would leave them (what == cannot tell): a -0 is not a 0, and a NaN matches the
// same NaN. Caches that skip work while their inputs stay use it so that no change slips through.
// (The builtin is what std::bit_cast wraps; the browser build's libc++ 13 lacks std::bit_cast.)
inline bool SameBits(float a, float b) { return __builtin_bit_cast(uint32_t, a) == __builtin_bit_cast(uint32_t, b); }
// The first `count` components of two glm vectors or quaternions (all of them by default).
template <class V>
bool SameBits(const V& a, const V& b, int count = V::length()) {
    for (int i = 0; i < count; ++i)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}

}  // namespace math
}  // namespace engine
