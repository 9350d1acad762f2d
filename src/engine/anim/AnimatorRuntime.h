#pragma once
// Runs an AnimatorController against a scene through AnimBindings: advances state times, takes
// transitions, fires animation events and writes the sampled pose.
//
// Update(dt) per layer, in order:
//   1. the current state's normalized time advances by dt * animator speed * state speed / length (and
//      the incoming state's too while a crossfade runs);
//   2. events crossed this update fire, each exactly once per pass: the interval is (previous, current]
//      of the sampled time, closed at the start for a state just entered; a looping state crossed several
//      times in one big step fires every pass's events in order (at most MAX_EVENT_PASSES passes); during
//      a crossfade the outgoing state's events fire first, then the incoming one's;
//   3. a finished crossfade makes the incoming state current;
//   4. outside a crossfade, the first transition whose conditions (and exit time) hold starts; Any-state
//      transitions are tried first, in authored order; triggers it tests are consumed;
// then the pose of all layers is written through the bindings. Channels that the controller animates but
// the playing states do not are written back to their rest value (read once when first bound), so a state
// never inherits another state's leftovers.
//
// Normalized time is the state's time divided by its length; it keeps growing past 1 (the integer part
// counts finished passes of a loop; a non-looping clip holds its last frame while the number grows).
//
// An event handler may call back into the runtime (Play, SetTrigger, Rebind, SetEnabled) or destroy it:
// the remaining events of that layer's update are dropped when its state was changed or the runtime
// disabled, and nothing is touched once the runtime or its owner is gone.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimBindings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorRuntime {
public:
    static constexpr float RESTART_IF_OTHER = -std::numeric_limits<float>::infinity();
    static constexpr int MAX_EVENT_PASSES = 1000;  // bounds the work of one huge step on a tiny loop

    AnimatorRuntime() = default;
    // `bindings` is not owned; it must outlive the runtime or be replaced with SetBindings(nullptr).
    AnimatorRuntime(std::shared_ptr<const AnimatorController> controller, AnimBindings* bindings);
    ~AnimatorRuntime();
    AnimatorRuntime(const AnimatorRuntime&) = delete;
    AnimatorRuntime& operator=(const AnimatorRuntime&) = delete;

    // Both rebind (see Rebind).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetBindings(AnimBindings* bindings);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Once this watch reads dead, Update does nothing (the scene object was destroyed).
    void SetOwnerWatch(LifeWatch watch) { _owner = std::move(watch); }

    void Update(float dt);

    // Plays `state` on `layer` (-1: the first layer that has it). With normalizedTime = RESTART_IF_OTHER
    // (the default) a layer already in that state (or crossfading into it) keeps playing; otherwise it
    // starts from 0. A finite normalizedTime always (re)starts there. Cancels a running crossfade. The new
    // state is current at once (GetCurrentStateName reports it); its pose is written by the next Update.
    // Returns false, changing nothing, for an unknown state or layer.
    bool Play(const std::string& state, int layer = -1, float normalizedTime = RESTART_IF_OTHER);
    // Crossfades into `state` over `durationSec` from the current pose.
    bool CrossFade(const std::string& state, float durationSec, int layer = -1, float normalizedTime = 0.0f);

    // Layer queries; an out-of-range layer answers "" / 0 / false.
    const std::string& GetCurrentStateName(int layer = 0) const;
    float GetCurrentNormalizedTime(int layer = 0) const;
    float GetCurrentStateLength(int layer = 0) const;  // seconds, at the current blend weights
    bool IsName(const std::string& state, int layer = 0) const { return GetCurrentStateName(layer) == state; }
    bool IsInTransition(int layer = 0) const;
    const std::string& GetNextStateName(int layer = 0) const;  // "" outside a crossfade
    int LayerCount() const;

    // Parameters by name or by StringToHash id. Setting an unknown parameter or one of another type
    // changes nothing and returns false. Ints set through SetFloat are refused, as are floats through
    // SetInteger.
    bool SetFloat(std::string_view name, float value);
    bool SetInteger(std::string_view name, int value);
    bool SetBool(std::string_view name, bool value);
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    bool SetFloat(int id, float value);
    bool SetInteger(int id, int value);
    bool SetBool(int id, bool value);
    bool SetTrigger(int id);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // also reads a trigger's pending flag
    static int StringToHash(std::string_view name);

    // Playback speed multiplying dt. 0 freezes: no time passes, no events fire and no transition is taken;
    // Play still switches state and its pose is written. Negative values are treated as 0.
    void SetSpeed(float speed) { _speed = speed > 0.0f ? speed : 0.0f; }
    float Speed() const { return _speed; }

    // Parameters back to their defaults, every layer to its default state at time 0, bindings resolved
    // again (the hierarchy may have changed) and every channel written to its rest value. Rest values are
    // those read when a channel was first bound, so a pose the animator left behind is not taken as rest.
    void Rebind();

    // Asks the memory system for the runtime's own arrays that the next Update reads. A caller stepping
    // many runtimes calls it for the next one before updating this one, so that one rig's cache misses
    // overlap another's work. Changes nothing.
    void Prefetch() const;
    // The same for the clips' binding tables and the objects the channels write; reads the channels,
    // so best once Prefetch has had time to bring them in.
    void PrefetchTargets() const;

    // A disabled runtime ignores Update; its state and times are kept for when it is enabled again.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Enabled() const { return _enabled; }

private:
    struct Playback {
        int State = -1;
        float Time = 0.0f;  // normalized, unbounded
        float LastSample =
            0.0f;           // sampled position (time + cycle offset) after the last update; entry time while Fresh
        bool Fresh = true;  // just entered: its first event interval is closed at the start
    };
    struct LayerState {
        Playback Current;
        Playback Next;
        bool Transitioning = false;
        float Elapsed = 0.0f;
        float Duration = 0.0f;
        unsigned Epoch = 0;  // bumped on every state change, so event handlers that change it are noticed
    };
    struct ParamValue {
        float F = 0.0f;
        int I = 0;
        bool B = false;
    };
    struct Channel {
        std::string Path;
        AnimProperty Property = AnimProperty::LocalPosition;
        AnimValueKind Kind = AnimValueKind::Float;
        AnimTarget Target;
        Vec4 Rest{0};
        Vec3 RestEuler{0};  // rotation channels: Rest as Euler degrees, for partly authored rotations
    };
    // The last value composed for one channel of one clip. Composing a rotation costs three sine and
    // cosine pairs; a channel whose curves gave the same values as last time (a held pose, a one-key
    // curve, a finished clip) takes the value it composed then, which is the same bit for bit.
    struct ComposeMemo {
        Vec4 Authored{0};
        Vec4 Result{0};
        unsigned Mask = 0;
        bool Relative = false;
        bool Valid = false;
    };
    struct ClipBinding {
        const AnimationClip* Clip = nullptr;
        std::vector<int> CurveChannel;  // per curve: channel index
        std::vector<int> Channels;      // distinct channels the clip touches
        std::vector<ComposeMemo> Memo;  // per entry of Channels; cleared when the rest values change
    };
    struct Pose {
        std::vector<Vec4> Value;
        std::vector<unsigned char> Has;
    };

    void BuildChannels();
    void ResolveTargets();
    void ResetState();
    void StartState(LayerState& layer, int state, float normalizedTime);
    void UpdateLayer(int layerIndex, float dt, const LifeWatch& self);
    bool FireEvents(int layerIndex, Playback& playback, unsigned epoch, const LifeWatch& self);
    void Advance(int layerIndex, Playback& playback, float dt) const;
    const AnimatorTransition* FindTransition(int layerIndex, float prevTime) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void StartTransition(int layerIndex, const AnimatorTransition& transition);
    void ApplyPose();
    void SampleState(int layerIndex, const Playback& playback, Pose& out);
    void SampleClip(const AnimationClip& clip, float seconds, Pose& out);
    ClipBinding* BindingOf(const AnimationClip& clip);
    void BlendPose(Pose& a, const Pose& b, float weight) const;
    Vec4 Mix(int channel, const Vec4& a, const Vec4& b, float weight) const;
    Vec4 Compose(int channel, const Vec4& authored, unsigned mask, bool relative) const;

    // The motion a state plays at the current parameter values.
    struct Motion {
        const AnimationClip* A = nullptr;
        const AnimationClip* B = nullptr;  // blend partner, or null
        float WeightB = 0.0f;
        const AnimationClip* Dominant = nullptr;  // fires the events
        float Length = 1.0f;
        bool Loop = false;
    };
    Motion MotionOf(int layerIndex, int state) const;
    float SampleOffset(const AnimatorStateDef& def) const;
    const AnimatorStateDef* StateDef(int layerIndex, int state) const;

    int ParamIndex(std::string_view name) const;
    int ParamIndexById(int id) const;
    bool SetParam(int index, AnimParamType type, float f, int i, bool b);

    std::shared_ptr<const AnimatorController> _controller;
    AnimBindings* _bindings = nullptr;  // not owned
    std::optional<LifeWatch> _owner;
    LifeToken _life;  // killed in the destructor: an event handler that destroys us is noticed

    std::vector<ParamValue> _params;
    std::unordered_map<int, int> _paramById;  // StringToHash id -> parameter index
    std::vector<LayerState> _layers;
    std::vector<Channel> _channels;
    // A controller has a handful of clips: a short flat list is searched faster than a hash map.
    std::vector<ClipBinding> _clipBindings;
    std::vector<unsigned char> _live;                  // per channel: its target was valid when this pose began
    std::unordered_map<std::string, Vec4> _restByKey;  // "path|property" -> rest value, first read wins
    Pose _layerPose, _poseB, _poseTmp, _final;
    std::vector<Vec4> _authored;
    std::vector<unsigned> _mask;
    std::vector<unsigned char> _relative;

    float _speed = 1.0f;
    bool _enabled = true;
};

}  // namespace engine
