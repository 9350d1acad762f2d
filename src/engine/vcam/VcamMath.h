#pragma once
// Small numeric helpers shared by the virtual-camera classes.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::vcam {

// Fraction of the residual left after the damping time: damping d means "closes 99 % of the gap in d s".
constexpr float DAMPING_RESIDUAL = 0.01f;

// The part of `initial` that a damped follower covers in dt. Zero (or negative) damping covers all of it.
// Exponential, so the result does not depend on how the time is cut into frames.
float Damp(float initial, float dampingTime, float dt);

// q raised to the power t: the rotation by t times q's angle about q's axis, t unbounded (negative turns
// the other way). Short path, and well-behaved near identity where a plain slerp degrades.
Quat ScaleRotation(const Quat& q, float t);

// Smooth 0..1 ramp with zero slope at both ends.
float SmoothStep01(float t);

// A well-mixed 32-bit hash, for turning seeds into independent noise offsets.
std::uint32_t Hash32(std::uint32_t x);

// Hash to a float in [0, 1).
float HashToUnit(std::uint32_t x);

}  // namespace engine::vcam
