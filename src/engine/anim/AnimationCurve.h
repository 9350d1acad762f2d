#pragma once
// A keyframed float curve: the value track of animation clips and the falloff shape of deformers.
//
// Between two keys the curve is a cubic Hermite segment built from the left key's out-tangent and the
// right key's in-tangent (tangents are value per second). A key's Interpolation decides how its tangents
// are made: Smooth keys get automatic tangents (the slope between their neighbours, flattened at the
// ends and at local extremes so the curve never overshoots a key), Linear keys get the slopes of their
// adjacent segments, Constant keys hold their value until the next key, Free keys keep the tangents given.
// Outside the keyed range the wrap modes decide: Clamp holds the end value, Loop repeats the keyed range,
// PingPong plays it forward and back.
#include <vector>

namespace engine {

enum class CurveInterpolation { Smooth, Linear, Constant, Free };

enum class CurveWrap { Clamp, Loop, PingPong };

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;   // slope arriving at this key (Free keys only; others are computed)
    float OutTangent = 0.0f;  // slope leaving this key
    CurveInterpolation Interpolation = CurveInterpolation::Smooth;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time keep only the last one given.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float value);
    // A straight line from (t0, v0) to (t1, v1), clamped outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and end (zero tangents at both keys).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().Time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().Time; }

    CurveWrap PreWrap = CurveWrap::Clamp;   // before the first key
    CurveWrap PostWrap = CurveWrap::Clamp;  // after the last key

private:
    void ComputeTangents();
    float EvaluateInside(float time) const;

    std::vector<Keyframe> _keys;
};

}  // namespace engine
