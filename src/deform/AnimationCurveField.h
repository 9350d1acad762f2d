#pragma once
// Template form of a keyed curve (falloff curves of the effectors, curve fields of any component).
//
//   "FallOffCurve": [[0, 1], [1, 0]]                                   keys as [time, value]
//   "FallOffCurve": { "keys": [[0, 1], {"time": 1, "value": 0, "in": -2, "out": 0}],
//                     "interpolation": "linear", "preWrap": "clamp", "postWrap": "loop" }
//
// A key is [time, value] or {"time", "value", "in", "out", "interpolation"}; giving a tangent makes the
// key Free (its tangents are kept as written). "interpolation" is smooth (default), linear or constant,
// per curve or per key. Wraps are clamp (default), loop or pingpong. Key times must increase and every
// number must be finite. An empty list is a curve without keys (components give it their own default).
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Fields.h"

namespace engine {

template <>
struct FieldCodec<AnimationCurve> {
    static std::string Describe() { return "curve (list of [time, value] keys or {\"keys\": [...]})"; }
    static bool Read(const Value& v, AnimationCurve& out, FieldContext& ctx, std::string* error);
};

}  // namespace engine
