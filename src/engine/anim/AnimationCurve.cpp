/*
 * Keeps keys sorted by time, with no time twice, and evaluates a cubic Hermite curve through them.
 * Key lists enter through SetKeys, which filters them and then computes tangents, so evaluation
 * can rely on order, finite values and ready slopes. Evaluate folds a time outside the keyed range
 * back into it by the wrap mode, and EvaluateInside then finds the segment and blends its two
 * keys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f, CurveInterpolation::Linear}});
}

// The zero tangents are overwritten by ComputeTangents with the slope of the line.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve(
        {Keyframe{t0, v0, 0, 0, CurveInterpolation::Linear}, Keyframe{t1, v1, 0, 0, CurveInterpolation::Linear}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve(
        {Keyframe{t0, v0, 0, 0, CurveInterpolation::Free}, Keyframe{t1, v1, 0, 0, CurveInterpolation::Free}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable sort so that of several keys at one time the last given wins below.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    _keys.clear();
    for (const Keyframe& k : keys) {
        if (!std::isfinite(k.Time) || !std::isfinite(k.Value)) continue;
        // Distinct times also keep dt above zero in EvaluateInside, which divides by it.
        if (!_keys.empty() && _keys.back().Time == k.Time) {
            _keys.back() = k;
        } else {
            _keys.push_back(k);
        }
    }
    ComputeTangents();
}

void AnimationCurve::ComputeTangents() {
    const size_t n = _keys.size();
    auto slope = [&](size_t a, size_t b) {
        float dt = _keys[b].Time - _keys[a].Time;
        return dt > 0 ? (_keys[b].Value - _keys[a].Value) / dt : 0.0f;
    };
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = _keys[i];
        float left = i > 0 ? slope(i - 1, i) : 0.0f;
        float right = i + 1 < n ? slope(i, i + 1) : 0.0f;
        switch (k.Interpolation) {
            case CurveInterpolation::Free: break;
            case CurveInterpolation::Constant: k.InTangent = k.OutTangent = 0.0f; break;
            case CurveInterpolation::Linear:
                // An end key has one adjacent segment and uses its slope on both sides; a lone key
                // gets 0.
                k.InTangent = i > 0 ? left : right;
                k.OutTangent = i + 1 < n ? right : left;
                break;
            case CurveInterpolation::Smooth: {
                float t = 0.0f;
                // Flat at the ends and at extremes: a looping swing then turns cleanly at each key.
                if (i > 0 && i + 1 < n && left * right > 0) {
                    float span = _keys[i + 1].Time - _keys[i - 1].Time;
                    t = span > 0 ? (_keys[i + 1].Value - _keys[i - 1].Value) / span : 0.0f;
                    // Clamp so the segment does not overshoot either neighbour (monotone Hermite bound).
                    float limit = 3.0f * std::min(std::abs(left), std::abs(right));
                    // Keys (0, 0), (1, 8), (2, 9) have slopes 8 and 1, so t starts as 4.5 and the
                    // limit of 3 cuts it to 3.
                    t = std::clamp(t, -limit, limit);
                }
                k.InTangent = k.OutTangent = t;
                break;
            }
        }
    }
}

float AnimationCurve::EvaluateInside(float time) const {
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    // The two returns above leave a time strictly between first and last key, so the result is
    // neither begin nor end and both neighbours exist.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    // The left key alone decides this, so the value jumps when the right key's time is reached.
    if (a.Interpolation == CurveInterpolation::Constant) return a.Value;
    float dt = b.Time - a.Time;
    float s = (time - a.Time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, so they are scaled by dt.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // A single key has a span of zero, which must not reach fmod as the divisor.
    if (_keys.size() == 1 || !std::isfinite(time)) return _keys.front().Value;
    const float start = _keys.front().Time;
    const float end = _keys.back().Time;
    const float span = end - start;
    auto wrap = [&](CurveWrap mode) {
        switch (mode) {
            case CurveWrap::Clamp: return std::clamp(time, start, end);
            case CurveWrap::Loop: {
                // fmod keeps the sign of its first argument. With keys from 1 to 3, time 0 gives
                // -1, then 1 after adding the span, and so lands on 2.
                float r = std::fmod(time - start, span);
                if (r < 0) r += span;
                return start + r;
            }
            case CurveWrap::PingPong: {
                // One period is there and back. With keys from 0 to 2, time 3 gives r = 3, which
                // is past the span and mirrors to 1.
                float r = std::fmod(time - start, 2.0f * span);
                if (r < 0) r += 2.0f * span;
                return start + (r <= span ? r : 2.0f * span - r);
            }
        }
        return time;
    };
    if (time < start) return EvaluateInside(wrap(PreWrap));
    // The end time itself is not wrapped, so a looping curve still gives its last key's value
    // there.
    if (time > end) return EvaluateInside(wrap(PostWrap));
    return EvaluateInside(time);
}

}  // namespace engine
