/*
 * Runs a controller's state machine and drives the bound properties with it. Setting a controller
 * builds one channel for each path and property its clips touch; rebinding then resolves the
 * channels to targets, settles their rest values and starts each layer in its default state.
 * Update advances the layers, fires the events passed, follows transitions and applies the pose.
 * Event handlers may call back in, even to swap the controller or destroy the runtime, so life
 * watches and an epoch counter per layer tell a running update when to stop.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <algorithm>

namespace engine {

namespace {
// Gives the name getters something to return by reference when there is no state.
const std::string EMPTY;

// The component is left out on purpose: the x, y and z curves of one rotation share a channel,
// such as "Arm|rotation".
std::string ChannelKey(const std::string& path, AnimProperty property) {
    return path + "|" + std::string(PropertyName(property));
}

// Rest value for a channel without a target, in the packed layout: identity rotation, unit scale,
// full alpha, fill and colour, and active. A zero here would collapse or hide what builds on it.
Vec4 DefaultRest(AnimProperty property) {
    switch (property) {
        case AnimProperty::LocalRotation: return Vec4(0, 0, 0, 1);
        case AnimProperty::LocalScale: return Vec4(1, 1, 1, 0);
        case AnimProperty::Alpha:
        case AnimProperty::FillAmount: return Vec4(1, 0, 0, 0);
        case AnimProperty::Color: return Vec4(1);
        case AnimProperty::Active: return Vec4(1, 0, 0, 0);
        default: return Vec4(0);
    }
}

// Packed values carry w last, while the constructor takes it first.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
}  // namespace

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller, AnimBindings* bindings)
    : _bindings(bindings) {
    SetController(std::move(controller));
}

// An Update still on the stack holds a watch on _life, and this is how it learns that the runtime
// is gone.
AnimatorRuntime::~AnimatorRuntime() { _life.Kill(); }

// The order matters: Rebind resolves and resets whatever BuildChannels has just laid out. With a
// null controller, channels, layers and parameters all end up empty. Rest values already captured
// stay, since the bound object is the same.
void AnimatorRuntime::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _paramById.clear();
    if (_controller) {
        for (size_t i = 0; i < _controller->Parameters.size(); ++i) {
            _paramById[StringToHash(_controller->Parameters[i].Name)] = static_cast<int>(i);
        }
    }
    BuildChannels();
    Rebind();
}

// Passing the same pointer again keeps the captured rest values, so a pose already written is not
// mistaken for the rest.
void AnimatorRuntime::SetBindings(AnimBindings* bindings) {
    // Rest values belong to the object they were read from.
    if (bindings != _bindings) _restByKey.clear();
    _bindings = bindings;
    Rebind();
}

int AnimatorRuntime::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs, so ids may be computed once into constants.
    unsigned h = 2166136261u;
    for (char c : name) {
        // Without the cast a negative char would sign-extend and alter the upper bits, giving
        // other ids where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---- binding ----

void AnimatorRuntime::BuildChannels() {
    // Everything indexed by channel is rebuilt here together, so indices from an earlier
    // controller must not be kept across this call.
    _channels.clear();
    _clipBindings.clear();
    if (!_controller) return;
    std::unordered_map<std::string, int> byKey;
    auto bindClip = [&](const std::shared_ptr<const AnimationClip>& clip) {
        // A clip used by several states or motions is bound once.
        if (!clip || BindingOf(*clip)) return;
        ClipBinding binding;
        binding.Clip = clip.get();
        for (const ClipCurve& curve : clip->Curves()) {
            std::string key = ChannelKey(curve.Path, curve.Property);
            auto it = byKey.find(key);
            int index;
            if (it == byKey.end()) {
                index = static_cast<int>(_channels.size());
                byKey.emplace(key, index);
                Channel channel;
                channel.Path = curve.Path;
                channel.Property = curve.Property;
                channel.Kind = ValueKindOf(curve.Property);
                _channels.push_back(std::move(channel));
            } else {
                index = it->second;
            }
            // CurveChannel runs parallel to the clip's curves, while Channels names each channel
            // once. If a clip's first three curves are the x, y and z of one new position,
            // CurveChannel begins 0, 0, 0 and Channels begins with a single 0, taking an empty
            // channel list.
            binding.CurveChannel.push_back(index);
            if (std::find(binding.Channels.begin(), binding.Channels.end(), index) == binding.Channels.end()) {
                binding.Channels.push_back(index);
            }
        }
        // One memo per entry of Channels, in the same order.
        binding.Memo.assign(binding.Channels.size(), ComposeMemo{});
        _clipBindings.push_back(std::move(binding));
    };
    for (const AnimatorLayer& layer : _controller->Layers) {
        for (const AnimatorStateDef& state : layer.States) {
            bindClip(state.Clip);
            for (const BlendMotion& motion : state.Blend) bindClip(motion.Clip);
        }
    }
    const size_t n = _channels.size();
    // The pose buffers and the arrays below have one slot per channel and must be resized with the
    // channel list.
    for (Pose* pose : {&_layerPose, &_poseB, &_poseTmp, &_final}) {
        pose->Value.assign(n, Vec4(0));
        pose->Has.assign(n, 0);
    }
    _authored.assign(n, Vec4(0));
    _mask.assign(n, 0);
    _relative.assign(n, 0);
    _live.assign(n, 0);
}

void AnimatorRuntime::ResolveTargets() {
    for (Channel& channel : _channels) {
        channel.Target = _bindings ? _bindings->Resolve(channel.Path, channel.Property) : AnimTarget();
        // A target of another kind is dropped, because the packed floats would be misread: a
        // quaternion's x, y, z would land in a vector as if it were a position.
        if (channel.Target.Valid() && channel.Target.Kind() != channel.Kind) channel.Target = AnimTarget();
        std::string key = ChannelKey(channel.Path, channel.Property);
        // A value captured earlier goes before a new read, since by now the target may hold an
        // animated pose instead of its rest.
        auto it = _restByKey.find(key);
        if (it != _restByKey.end()) {
            channel.Rest = it->second;
        } else if (channel.Target.Valid()) {
            channel.Rest = channel.Target.Read();
            _restByKey.emplace(key, channel.Rest);
        } else {
            // Not stored in _restByKey, so a later rebind that does find the target still reads
            // its real value.
            channel.Rest = DefaultRest(channel.Property);
        }
        // Rotation curves work on single Euler components, so the rest is also kept in that form.
        if (channel.Kind == AnimValueKind::Quat) channel.RestEuler = math::ToEuler(ToQuat(channel.Rest));
    }
    // Composed values build on the rest values just read.
    for (ClipBinding& binding : _clipBindings) std::fill(binding.Memo.begin(), binding.Memo.end(), ComposeMemo{});
}

// Fills _params in the order of the controller's parameters, so one index serves both lists; the
// layers match in the same way.
void AnimatorRuntime::ResetState() {
    _params.clear();
    _layers.clear();
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->Parameters) {
        ParamValue v;
        v.F = p.DefaultFloat;
        v.I = p.DefaultInt;
        v.B = p.Type == AnimParamType::Bool ? p.DefaultBool : false;
        _params.push_back(v);
    }
    _layers.resize(_controller->Layers.size());
    for (size_t i = 0; i < _layers.size(); ++i) {
        const AnimatorLayer& def = _controller->Layers[i];
        // An out-of-range default is pulled in, so 7 of 3 states becomes 2. A layer without states
        // gets -1, for which StateDef returns null.
        int state = def.States.empty() ? -1 : std::clamp(def.DefaultState, 0, static_cast<int>(def.States.size()) - 1);
        StartState(_layers[i], state, 0.0f);
    }
}

// Restarts the machine from its defaults and puts the rest values back on the targets, so that
// nothing of the former pose remains on the current channels.
void AnimatorRuntime::Rebind() {
    unsigned epochBase = 0;
    // The reset makes new layers whose epochs start low and could match the one a running update
    // remembers. Going above the highest old epoch prevents that: old epochs 3 and 5 give each
    // layer 6.
    for (const LayerState& layer : _layers) epochBase = std::max(epochBase, layer.Epoch);
    ResetState();
    for (LayerState& layer : _layers) layer.Epoch = epochBase + 1;
    ResolveTargets();
    for (const Channel& channel : _channels) channel.Target.Write(channel.Rest);
}

// ---- parameters ----

int AnimatorRuntime::ParamIndex(std::string_view name) const {
    if (!_controller) return -1;
    for (size_t i = 0; i < _controller->Parameters.size(); ++i) {
        if (_controller->Parameters[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorRuntime::ParamIndexById(int id) const {
    auto it = _paramById.find(id);
    return it == _paramById.end() ? -1 : it->second;
}

// Common path of the setters. An unknown name or id arrives as -1 and fails, as does a parameter
// of another type; of the three values only the one belonging to the type is stored.
bool AnimatorRuntime::SetParam(int index, AnimParamType type, float f, int i, bool b) {
    if (index < 0 || index >= static_cast<int>(_params.size())) return false;
    if (_controller->Parameters[index].Type != type) return false;
    ParamValue& v = _params[index];
    switch (type) {
        case AnimParamType::Float:
            // The old value stays when a non-finite one is refused, since floats feed state speeds
            // and cycle offsets.
            if (!std::isfinite(f)) return false;
            v.F = f;
            break;
        case AnimParamType::Int: v.I = i; break;
        case AnimParamType::Bool:
        case AnimParamType::Trigger: v.B = b; break;
    }
    return true;
}

bool AnimatorRuntime::SetFloat(std::string_view name, float value) {
    return SetParam(ParamIndex(name), AnimParamType::Float, value, 0, false);
}
bool AnimatorRuntime::SetInteger(std::string_view name, int value) {
    return SetParam(ParamIndex(name), AnimParamType::Int, 0, value, false);
}
bool AnimatorRuntime::SetBool(std::string_view name, bool value) {
    return SetParam(ParamIndex(name), AnimParamType::Bool, 0, 0, value);
}
// The trigger stays pending until a transition that tests it is taken, ResetTrigger clears it or
// the state is reset.
bool AnimatorRuntime::SetTrigger(std::string_view name) {
    return SetParam(ParamIndex(name), AnimParamType::Trigger, 0, 0, true);
}
bool AnimatorRuntime::ResetTrigger(std::string_view name) {
    return SetParam(ParamIndex(name), AnimParamType::Trigger, 0, 0, false);
}
// The id is a StringToHash result, which replaces the string comparisons by one map lookup.
bool AnimatorRuntime::SetFloat(int id, float value) {
    return SetParam(ParamIndexById(id), AnimParamType::Float, value, 0, false);
}
bool AnimatorRuntime::SetInteger(int id, int value) {
    return SetParam(ParamIndexById(id), AnimParamType::Int, 0, value, false);
}
bool AnimatorRuntime::SetBool(int id, bool value) {
    return SetParam(ParamIndexById(id), AnimParamType::Bool, 0, 0, value);
}
bool AnimatorRuntime::SetTrigger(int id) { return SetParam(ParamIndexById(id), AnimParamType::Trigger, 0, 0, true); }

// The getters do not check the type: an Int parameter asked for its float gives its DefaultFloat.
// An unknown name gives zero.
float AnimatorRuntime::GetFloat(std::string_view name) const {
    int i = ParamIndex(name);
    return i < 0 ? 0.0f : _params[i].F;
}
int AnimatorRuntime::GetInteger(std::string_view name) const {
    int i = ParamIndex(name);
    return i < 0 ? 0 : _params[i].I;
}
// Also works for a trigger, which reads true while it is pending.
bool AnimatorRuntime::GetBool(std::string_view name) const {
    int i = ParamIndex(name);
    return i < 0 ? false : _params[i].B;
}

// ---- queries ----

int AnimatorRuntime::LayerCount() const { return static_cast<int>(_layers.size()); }

// Null stands for any bad index, so callers cover a layer without states by one check.
const AnimatorStateDef* AnimatorRuntime::StateDef(int layerIndex, int state) const {
    if (!_controller || layerIndex < 0 || layerIndex >= static_cast<int>(_controller->Layers.size())) return nullptr;
    const AnimatorLayer& layer = _controller->Layers[layerIndex];
    if (state < 0 || state >= static_cast<int>(layer.States.size())) return nullptr;
    return &layer.States[state];
}

const std::string& AnimatorRuntime::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return EMPTY;
    const AnimatorStateDef* def = StateDef(layer, _layers[layer].Current.State);
    return def ? def->Name : EMPTY;
}

const std::string& AnimatorRuntime::GetNextStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount() || !_layers[layer].Transitioning) return EMPTY;
    const AnimatorStateDef* def = StateDef(layer, _layers[layer].Next.State);
    return def ? def->Name : EMPTY;
}

// Not wrapped at 1: in a looping state 2.25 means a quarter into the third pass. The cycle offset
// is not included.
float AnimatorRuntime::GetCurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return _layers[layer].Current.Time;
}

float AnimatorRuntime::GetCurrentStateLength(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return MotionOf(layer, _layers[layer].Current.State).Length;
}

bool AnimatorRuntime::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[layer].Transitioning;
}

// ---- playing ----

void AnimatorRuntime::StartState(LayerState& layer, int state, float normalizedTime) {
    // LastSample takes the entry time and Fresh is set, so that an event exactly at the entry time
    // still fires. Any crossfade is cut off, and the raised epoch tells an update in progress that
    // its playback has been replaced.
    layer.Current = Playback{state, normalizedTime, normalizedTime, true};
    layer.Transitioning = false;
    layer.Elapsed = layer.Duration = 0.0f;
    ++layer.Epoch;
}

// A negative layer searches the layers in order and takes the first that has the state. A time of
// negative infinity asks not to restart: the call succeeds without effect if the state is already
// playing, or is the one being faded to.
bool AnimatorRuntime::Play(const std::string& state, int layer, float normalizedTime) {
    if (!_controller) return false;
    int layerIndex = -1;
    int stateIndex = -1;
    if (layer < 0) {
        for (int i = 0; i < LayerCount() && stateIndex < 0; ++i) {
            stateIndex = _controller->Layers[i].FindState(state);
            if (stateIndex >= 0) layerIndex = i;
        }
    } else if (layer < LayerCount()) {
        layerIndex = layer;
        stateIndex = _controller->Layers[layer].FindState(state);
    }
    if (stateIndex < 0) return false;
    LayerState& ls = _layers[layerIndex];
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        bool settled = ls.Transitioning ? ls.Next.State == stateIndex : ls.Current.State == stateIndex;
        if (settled) return true;
        normalizedTime = 0.0f;
    }
    // Positive infinity and NaN start the state at 0.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    StartState(ls, stateIndex, normalizedTime);
    return true;
}

// Builds a transition without conditions and hands it to StartTransition, so no trigger is
// consumed. If no layer has the state, the search leaves index 0 and the lookup there fails.
bool AnimatorRuntime::CrossFade(const std::string& state, float durationSec, int layer, float normalizedTime) {
    if (!_controller) return false;
    int layerIndex = layer < 0 ? 0 : layer;
    if (layer < 0) {
        for (int i = 0; i < LayerCount(); ++i) {
            if (_controller->Layers[i].FindState(state) >= 0) {
                layerIndex = i;
                break;
            }
        }
    }
    if (layerIndex >= LayerCount()) return false;
    int stateIndex = _controller->Layers[layerIndex].FindState(state);
    if (stateIndex < 0) return false;
    // Written as a negation so that a NaN duration also switches at once. The time is made finite
    // first, so unlike a direct Play with negative infinity this restarts a state already playing.
    if (!(durationSec > 0.0f)) return Play(state, layerIndex, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    AnimatorTransition t;
    t.To = stateIndex;
    t.Duration = durationSec;
    t.Offset = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    StartTransition(layerIndex, t);
    return true;
}

void AnimatorRuntime::StartTransition(int layerIndex, const AnimatorTransition& transition) {
    LayerState& ls = _layers[layerIndex];
    // Triggers a transition tests are consumed by taking it.
    for (const AnimatorCondition& c : transition.Conditions) {
        // The parameter index needs no check here: ConditionsHold has already refused transitions
        // with one out of range.
        if (_controller->Parameters[c.Parameter].Type == AnimParamType::Trigger) _params[c.Parameter].B = false;
    }
    if (transition.Duration <= 0.0f) {
        StartState(ls, transition.To, transition.Offset);
        return;
    }
    if (ls.Transitioning) {
        // A crossfade started during another one continues from the state that was fading in.
        ls.Current = ls.Next;
    }
    // The fade target is entered as in StartState, with Fresh set, so events at its offset count
    // too.
    ls.Next = Playback{transition.To, transition.Offset, transition.Offset, true};
    ls.Transitioning = true;
    ls.Elapsed = 0.0f;
    ls.Duration = transition.Duration;
    ++ls.Epoch;
}

// ---- update ----

void AnimatorRuntime::Update(float dt) {
    if (!_enabled || !_controller || (_owner && !_owner->Alive())) return;
    // A bad step counts as zero, so the pose is still applied but time does not move.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    // Lives on the stack, so it can be asked after a handler has destroyed the runtime. It has to
    // be asked before any member is touched.
    LifeWatch self(_life);
    const float scaled = dt * _speed;
    if (scaled > 0.0f) {
        for (int i = 0; i < LayerCount(); ++i) {
            UpdateLayer(i, scaled, self);
            if (!self.Alive()) return;
            if (!_enabled || (_owner && !_owner->Alive())) return;
            if (i >= LayerCount()) break;  // a handler swapped the controller
        }
    }
    // Also reached with a zero step or a speed of zero or less, so a standing pose is written as
    // well.
    ApplyPose();
}

// Time moves first, then events fire, and transitions come last. When a handler has changed the
// layer, the step ends early because the times measured here belong to a playback that was
// replaced.
void AnimatorRuntime::UpdateLayer(int layerIndex, float dt, const LifeWatch& self) {
    LayerState& ls = _layers[layerIndex];
    const unsigned epoch = ls.Epoch;
    // FindTransition needs the time before the step to see whether an exit time was passed during
    // it.
    const float prevTime = ls.Current.Time;
    Advance(layerIndex, ls.Current, dt);
    if (ls.Transitioning) {
        Advance(layerIndex, ls.Next, dt);
        // Counts scaled time, so at a speed of 2 a crossfade of 0.5 seconds is over after 0.25.
        ls.Elapsed += dt;
    }
    // The layer vector is not resized by handlers short of SetController, which FireEvents detects.
    if (!FireEvents(layerIndex, _layers[layerIndex].Current, epoch, self)) return;
    if (_layers[layerIndex].Transitioning && !FireEvents(layerIndex, _layers[layerIndex].Next, epoch, self)) return;
    LayerState& after = _layers[layerIndex];
    if (after.Transitioning && after.Elapsed >= after.Duration) {
        // LastSample moves along with the playback, so events already fired during the fade do not
        // fire again.
        after.Current = after.Next;
        after.Transitioning = false;
        ++after.Epoch;
        return;  // the new state's own transitions are looked at from the next update, with its own times
    }
    // Authored transitions wait until a running crossfade is over; only Play or CrossFade can cut
    // into it.
    if (!after.Transitioning) {
        if (const AnimatorTransition* t = FindTransition(layerIndex, prevTime)) StartTransition(layerIndex, *t);
    }
}

float AnimatorRuntime::SampleOffset(const AnimatorStateDef& def) const {
    if (def.CycleOffsetParameter >= 0 && def.CycleOffsetParameter < static_cast<int>(_params.size())) {
        return _params[def.CycleOffsetParameter].F;
    }
    return def.CycleOffset;
}

void AnimatorRuntime::Advance(int layerIndex, Playback& playback, float dt) const {
    const AnimatorStateDef* def = StateDef(layerIndex, playback.State);
    if (!def) return;
    float speed = def->Speed;
    if (def->SpeedParameter >= 0) speed *= _params[def->SpeedParameter].F;
    Motion motion = MotionOf(layerIndex, playback.State);
    // Time is normalized, so 0.1 seconds at speed 2 in a motion of 0.5 seconds adds 0.4.
    playback.Time += dt * speed / motion.Length;
    // Played backwards, a one-shot stops at its start while a loop runs on into negative passes.
    // The upper end is left open, so exit times above 1 can still be reached.
    if (!motion.Loop && playback.Time < 0.0f) playback.Time = 0.0f;
    // Without this a NaN would stay in the time through every later step.
    if (!std::isfinite(playback.Time)) playback.Time = 0.0f;
}

// Fires the events between the last sampled time and the present one, both taken with the cycle
// offset. False means a handler has destroyed, disabled or unbound the runtime, lost its owner or
// changed this layer, and the caller must stop; having nothing to fire is true.
bool AnimatorRuntime::FireEvents(int layerIndex, Playback& playback, unsigned epoch, const LifeWatch& self) {
    const AnimatorStateDef* def = StateDef(layerIndex, playback.State);
    if (!def) return true;
    const float offset = SampleOffset(*def);
    const float to = playback.Time + offset;
    const bool inclusive = playback.Fresh;
    // A fresh playback holds its entry time in LastSample, without the offset.
    const float from = inclusive ? playback.LastSample + offset : playback.LastSample;
    // Stored ahead of the early returns, so a skipped stretch is not fired later, and ahead of the
    // handlers, after which the playback reference may no longer be valid.
    playback.LastSample = to;
    playback.Fresh = false;
    if (!(to >= from) || !_bindings) return true;  // events fire only while time moves forward
    // Events come from the Dominant clip alone, so a blend does not fire those of each clip in it.
    Motion motion = MotionOf(layerIndex, playback.State);
    if (!motion.Dominant || motion.Dominant->Events().empty()) return true;
    // Holds the clip alive should a handler swap the controller out.
    std::shared_ptr<const AnimatorController> keep = _controller;
    const AnimationClip& clip = *motion.Dominant;
    const float length = clip.Length > 0 ? clip.Length : 1.0f;
    // Open at the start and closed at the end, so an event on the border of two steps fires once:
    // at 0.5 it belongs to the step from 0.2 to 0.5, not to the one from 0.5 to 0.8. A fresh
    // playback includes its start.
    auto crossed = [&](float t) { return (t > from || (inclusive && t == from)) && t <= to; };
    auto fire = [&](const AnimationEvent& event) {
        _bindings->FireEvent(event.FunctionName, event.Arg);
        // Has to come first, since the checks after it read members.
        if (!self.Alive()) return false;
        if (layerIndex >= LayerCount() || _layers[layerIndex].Epoch != epoch) return false;
        return _enabled && !(_owner && !_owner->Alive()) && _bindings != nullptr;
    };
    if (motion.Loop) {
        // Pass k holds its events at k plus their share of the length. From 0.9 to 2.1, an event
        // at a quarter of the clip is tried at 0.25, 1.25 and 2.25, and 1.25 fires.
        double firstPass = std::floor(static_cast<double>(from));
        const double lastPass = std::floor(static_cast<double>(to));
        // After a very long step only the last MAX_EVENT_PASSES passes are gone through, which
        // bounds the number of calls.
        if (lastPass - firstPass >= MAX_EVENT_PASSES) firstPass = lastPass - MAX_EVENT_PASSES + 1;
        for (double k = firstPass; k <= lastPass; k += 1.0) {
            for (const AnimationEvent& event : clip.Events()) {
                float t = static_cast<float>(k + static_cast<double>(event.Time / length));
                if (crossed(t) && !fire(event)) return false;
            }
        }
    } else {
        for (const AnimationEvent& event : clip.Events()) {
            // An event placed after the clip's end counts as being at the end: with length 2, time
            // 2.5 becomes 1.25 and is cut to 1.
            float t = std::min(event.Time / length, 1.0f);
            if (crossed(t) && !fire(event)) return false;
        }
    }
    return true;
}

// An empty list holds, which lets a transition depend on its exit time alone. A condition naming
// an unknown parameter blocks its transition for good.
bool AnimatorRuntime::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.Conditions) {
        if (c.Parameter < 0 || c.Parameter >= static_cast<int>(_params.size())) return false;
        const ParamValue& v = _params[c.Parameter];
        const AnimParamType type = _controller->Parameters[c.Parameter].Type;
        const float value = type == AnimParamType::Int ? static_cast<float>(v.I) : v.F;
        bool ok = false;
        switch (c.Mode) {
            case ConditionMode::Greater: ok = value > c.Threshold; break;
            case ConditionMode::Less: ok = value < c.Threshold; break;
            case ConditionMode::Equals:
                // Int values are compared as integers with the threshold rounded, so 2.6 matches
                // the value 3.
                ok = type == AnimParamType::Int ? v.I == static_cast<int>(std::lround(c.Threshold))
                                                : value == c.Threshold;
                break;
            case ConditionMode::NotEqual:
                ok = type == AnimParamType::Int ? v.I != static_cast<int>(std::lround(c.Threshold))
                                                : value != c.Threshold;
                break;
            // Both bool modes read the slot that triggers share, so a pending trigger satisfies
            // If.
            case ConditionMode::If: ok = v.B; break;
            case ConditionMode::IfNot: ok = !v.B; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Returns a pointer into the controller's own list, to be used before anything can replace the
// controller.
const AnimatorTransition* AnimatorRuntime::FindTransition(int layerIndex, float prevTime) const {
    const AnimatorLayer& layer = _controller->Layers[layerIndex];
    const Playback& current = _layers[layerIndex].Current;
    const float now = current.Time;
    const bool loop = MotionOf(layerIndex, current.State).Loop;
    // For a loop with exit time 0.75, a step from 1.7 to 1.8 gives floors 0 and 1, so the point
    // was passed; from 1.8 to 1.9 both are 1. The conditions must therefore hold in the very step
    // that passes it.
    auto exitReached = [&](const AnimatorTransition& t) {
        if (!t.HasExitTime) return true;
        // A looping state with an exit time below 1 may leave at that point of any pass.
        if (loop && t.ExitTime < 1.0f) return std::floor(now - t.ExitTime) > std::floor(prevTime - t.ExitTime);
        // Stays true once reached, so conditions that come to hold later can still take the
        // transition.
        return now >= t.ExitTime;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : layer.Transitions) {
            const bool any = t.From == AnimatorController::ANY_STATE;
            // The first pass takes any-state transitions, the second those leaving the current
            // state; within a pass the authored order decides.
            if (pass == 0 ? !any : (any || t.From != current.State)) continue;
            // Otherwise a condition that stays true would restart the state again and again.
            if (any && t.To == current.State && !t.CanTransitionToSelf) continue;
            if (exitReached(t) && ConditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

}  // namespace engine
