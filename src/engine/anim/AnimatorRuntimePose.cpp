// AnimatorRuntime, second half: what a state plays at the current parameters, and how clip samples,
// blends, crossfades and layers combine into the pose written through the bindings.
#include <algorithm>

#include "engine/anim/AnimatorRuntime.h"
#include "engine/core/Prefetch.h"

namespace engine {

namespace {
// Vec4 keeps the scalar part last while the Quat constructor takes it first, so the two helpers
// reorder components and must stay exact inverses.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
// Bit for bit, so that a sample is never taken for another value.
using math::SameBits;
}  // namespace

// Parameters are read on each call, so the clips, blend weight and length follow a parameter
// change at once. An unknown state yields the default Motion: no clips and length 1.
AnimatorRuntime::Motion AnimatorRuntime::MotionOf(int layerIndex, int state) const {
    Motion m;
    const AnimatorStateDef* def = StateDef(layerIndex, state);
    if (!def) return m;
    if (def->Blend.empty()) {
        m.A = m.Dominant = def->Clip.get();
    } else {
        float v = 0.0f;
        if (def->BlendParameter >= 0 && def->BlendParameter < static_cast<int>(_params.size())) {
            const AnimParamType type = _controller->Parameters[def->BlendParameter].Type;
            v = type == AnimParamType::Int ? static_cast<float>(_params[def->BlendParameter].I)
                                           : _params[def->BlendParameter].F;
        }
        const auto& blend = def->Blend;
        // Outside the threshold range the nearest end clip plays alone. These two exits also
        // guarantee that the walk below stops before the last entry, so blend[i + 1] exists.
        if (v <= blend.front().Threshold || blend.size() == 1) {
            m.A = blend.front().Clip.get();
        } else if (v >= blend.back().Threshold) {
            m.A = blend.back().Clip.get();
        } else {
            // Relies on ascending thresholds. With thresholds 0, 2, 6 and v = 3, i stops at 1, the
            // span is 4 and WeightB is (3 - 2) / 4 = 0.25.
            size_t i = 0;
            while (i + 1 < blend.size() && v >= blend[i + 1].Threshold) ++i;
            const float span = blend[i + 1].Threshold - blend[i].Threshold;
            m.A = blend[i].Clip.get();
            m.B = blend[i + 1].Clip.get();
            m.WeightB = span > 0 ? (v - blend[i].Threshold) / span : 1.0f;
        }
        // An exact half-way blend counts as A.
        m.Dominant = m.B && m.WeightB > 0.5f ? m.B : m.A;
    }
    const float lengthA = m.A ? m.A->Length : 1.0f;
    const float lengthB = m.B ? m.B->Length : lengthA;
    // Clips of 1 s and 2 s at weight 0.25 give a length of 1.25 s.
    m.Length = lengthA + (lengthB - lengthA) * m.WeightB;
    // The negated comparison also catches NaN, so dividing by Length never meets zero or NaN.
    if (!(m.Length > 1e-4f)) m.Length = 1e-4f;
    // A Loop set on the state overrides the clips; otherwise the dominant clip decides, so looping
    // can flip as the blend passes one half.
    m.Loop = def->Loop.value_or(m.Dominant ? m.Dominant->Loop : false);
    return m;
}

Vec4 AnimatorRuntime::Compose(int channel, const Vec4& authored, unsigned mask, bool relative) const {
    const Channel& ch = _channels[channel];
    if (ch.Kind == AnimValueKind::Quat) {
        // A relative rotation starts from zero because Rest is multiplied in afterwards. An
        // absolute one starts from the rest angles, so axes without a curve keep them: rest (10,
        // 20, 30) with only y authored as 90 gives (10, 90, 30).
        Vec3 euler = relative ? Vec3(0) : ch.RestEuler;
        for (int c = 0; c < 3; ++c) {
            if (mask & (1u << c)) euler[c] = authored[c];
        }
        Quat q = math::Euler(euler);
        if (relative) q = ToQuat(ch.Rest) * q;
        return FromQuat(glm::normalize(q));
    }
    Vec4 v = ch.Rest;
    const int count = ComponentCountOf(ch.Property);
    for (int c = 0; c < count; ++c) {
        if (!(mask & (1u << c))) continue;
        if (!relative) {
            v[c] = authored[c];
        } else if (ch.Property == AnimProperty::LocalScale) {
            // Relative scale is a factor, other properties are offsets: rest 2 with authored 1.5
            // gives 3 for scale but 3.5 for a position.
            v[c] = ch.Rest[c] * authored[c];
        } else {
            v[c] = ch.Rest[c] + authored[c];
        }
    }
    if (ch.Kind == AnimValueKind::Bool) v.x = v.x >= 0.5f ? 1.0f : 0.0f;
    return v;
}

namespace {
template <class T>
void PrefetchAll(const std::vector<T>& items) {
    // Reaches only the vector's own buffer; heap memory owned by the elements, such as nested
    // vectors, is not touched.
    PrefetchBytes(items.data(), items.size() * sizeof(T));
}
}  // namespace

void AnimatorRuntime::Prefetch() const {
    PrefetchAll(_layers);
    PrefetchAll(_params);
    PrefetchAll(_channels);
    PrefetchAll(_clipBindings);
    PrefetchAll(_final.Value);
    PrefetchAll(_layerPose.Value);
    PrefetchAll(_layerPose.Has);
    PrefetchAll(_authored);
    PrefetchAll(_mask);
    PrefetchAll(_relative);
    PrefetchAll(_live);
}

void AnimatorRuntime::PrefetchTargets() const {
    for (const ClipBinding& binding : _clipBindings) {
        PrefetchAll(binding.CurveChannel);
        PrefetchAll(binding.Channels);
        PrefetchAll(binding.Memo);
    }
    for (const Channel& channel : _channels) {
        if (const Transform* t = channel.Target.DirectTransform()) {
            PrefetchBytes(t, 128);
        }
    }
}

AnimatorRuntime::ClipBinding* AnimatorRuntime::BindingOf(const AnimationClip& clip) {
    // Clips match by address, not by content.
    for (ClipBinding& binding : _clipBindings) {
        if (binding.Clip == &clip) return &binding;
    }
    return nullptr;
}

void AnimatorRuntime::SampleClip(const AnimationClip& clip, float seconds, Pose& out) {
    ClipBinding* found = BindingOf(clip);
    if (!found) return;
    ClipBinding& binding = *found;
    // The scratch arrays are shared by all clips, so mask bits left by an earlier clip on the same
    // channel would pass for authored components here.
    for (int ch : binding.Channels) {
        _authored[ch] = Vec4(0);
        _mask[ch] = 0;
        _relative[ch] = 0;
    }
    const auto& curves = clip.Curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const int ch = binding.CurveChannel[i];
        _authored[ch][curves[i].Component] = curves[i].Curve.Evaluate(seconds);
        // Curves on components 0 and 2 give mask 5.
        _mask[ch] |= 1u << curves[i].Component;
        // One relative curve makes the whole channel relative, including components from its other
        // curves.
        if (curves[i].Relative) _relative[ch] = 1;
    }
    for (size_t k = 0; k < binding.Channels.size(); ++k) {
        const int ch = binding.Channels[k];
        ComposeMemo& memo = binding.Memo[k];
        const bool relative = _relative[ch] != 0;
        // The mask is compared too, because a component without a curve and one authored as 0 both
        // read 0 in _authored.
        if (!memo.Valid || memo.Mask != _mask[ch] || memo.Relative != relative ||
            !SameBits(memo.Authored, _authored[ch], 4)) {
            memo.Authored = _authored[ch];
            memo.Mask = _mask[ch];
            memo.Relative = relative;
            memo.Result = Compose(ch, _authored[ch], _mask[ch], relative);
            memo.Valid = true;
        }
        out.Value[ch] = memo.Result;
        out.Has[ch] = 1;
    }
}

void AnimatorRuntime::SampleState(int layerIndex, const Playback& playback, Pose& out) {
    // Only the flags are cleared; entries in Value stay stale and mean nothing while Has is 0.
    std::fill(out.Has.begin(), out.Has.end(), 0);
    const AnimatorStateDef* def = StateDef(layerIndex, playback.State);
    if (!def) return;
    const Motion m = MotionOf(layerIndex, playback.State);
    float n = playback.Time + SampleOffset(*def);
    // Time 2.25 samples at 0.25 when looping and at 1 otherwise.
    n = m.Loop ? n - std::floor(n) : std::clamp(n, 0.0f, 1.0f);
    // Both clips are sampled at the same normalized time, which keeps their phases aligned: at n =
    // 0.5, clips of 1 s and 2 s are read at 0.5 s and 1 s.
    if (m.A) SampleClip(*m.A, n * m.A->Length, out);
    if (m.B && m.WeightB > 0.0f) {
        // Needs its own buffer, since `out` may be _layerPose or _poseB.
        std::fill(_poseTmp.Has.begin(), _poseTmp.Has.end(), 0);
        SampleClip(*m.B, n * m.B->Length, _poseTmp);
        BlendPose(out, _poseTmp, m.WeightB);
    }
}

Vec4 AnimatorRuntime::Mix(int channel, const Vec4& a, const Vec4& b, float weight) const {
    switch (_channels[channel].Kind) {
        case AnimValueKind::Quat: return FromQuat(glm::normalize(glm::slerp(ToQuat(a), ToQuat(b), weight)));
        case AnimValueKind::Bool: return weight < 0.5f ? a : b;
        default: return a + (b - a) * weight;
    }
}

// Blends b into a in place. A channel present on one side only blends with its rest value, so it
// fades in or out instead of jumping.
void AnimatorRuntime::BlendPose(Pose& a, const Pose& b, float weight) const {
    for (size_t ch = 0; ch < _channels.size(); ++ch) {
        if (!a.Has[ch] && !b.Has[ch]) continue;
        const Vec4& from = a.Has[ch] ? a.Value[ch] : _channels[ch].Rest;
        const Vec4& to = b.Has[ch] ? b.Value[ch] : _channels[ch].Rest;
        a.Value[ch] = Mix(static_cast<int>(ch), from, to, weight);
        a.Has[ch] = 1;
    }
}

void AnimatorRuntime::ApplyPose() {
    if (_channels.empty() || !_bindings) return;
    // The targets' objects lie apart on the heap. Touch every one up front, in a loop whose misses
    // overlap, and let the sampling below run while the transforms are on their way. No handler runs
    // between here and the writes, and a target that died stays dead, so the flags hold until then.
    for (size_t ch = 0; ch < _channels.size(); ++ch) {
        const AnimTarget& target = _channels[ch].Target;
        _live[ch] = target.Valid() ? 1 : 0;
        if (const Transform* t = target.DirectTransform()) {
            PrefetchBytes(t, 128);
        }
    }
    for (size_t ch = 0; ch < _channels.size(); ++ch) _final.Value[ch] = _channels[ch].Rest;
    for (int li = 0; li < LayerCount(); ++li) {
        const LayerState& ls = _layers[li];
        SampleState(li, ls.Current, _layerPose);
        if (ls.Transitioning) {
            SampleState(li, ls.Next, _poseB);
            // A crossfade without a duration shows the incoming state in full; 0.1 s into 0.4 s
            // gives weight 0.25.
            const float w = ls.Duration > 0 ? std::clamp(ls.Elapsed / ls.Duration, 0.0f, 1.0f) : 1.0f;
            BlendPose(_layerPose, _poseB, w);
        }
        // The base layer's authored weight is ignored; higher layers blend over the result so far,
        // in index order.
        const float weight = li == 0 ? 1.0f : std::clamp(_controller->Layers[li].Weight, 0.0f, 1.0f);
        for (size_t ch = 0; ch < _channels.size(); ++ch) {
            // A channel this layer does not animate keeps what the lower layers produced.
            if (!_layerPose.Has[ch]) continue;
            _final.Value[ch] = weight >= 1.0f
                                   ? _layerPose.Value[ch]
                                   : Mix(static_cast<int>(ch), _final.Value[ch], _layerPose.Value[ch], weight);
        }
    }
    for (size_t ch = 0; ch < _channels.size(); ++ch) {
        if (_live[ch]) _channels[ch].Target.WriteChanged(_final.Value[ch]);
    }
}

}  // namespace engine
