#pragma once
// The authored state machine an animator runs: parameters, layers, states and transitions. Immutable
// once loaded and shared by every animator that runs it (each runtime keeps its own parameter values and
// state times).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimParamType Type = AnimParamType::Float;
    float DefaultFloat = 0.0f;  // Float parameters
    int DefaultInt = 0;         // Int parameters
    bool DefaultBool = false;   // Bool parameters (triggers always start unset)
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
    int Parameter = 0;  // index into AnimatorController::Parameters
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0.0f;  // Greater/Less (float and int), Equals/NotEqual (int, compared rounded)
};

// One motion of a 1D blend: its clip is fully weighted at Threshold of the blend parameter.
struct BlendMotion {
    float Threshold = 0.0f;
    std::shared_ptr<const AnimationClip> Clip;
};

struct AnimatorStateDef {
    std::string Name;
    // Either a single clip, or (when Blend is not empty) a 1D blend of clips by BlendParameter.
    std::shared_ptr<const AnimationClip> Clip;
    std::vector<BlendMotion> Blend;  // sorted by threshold
    int BlendParameter = -1;         // float or int parameter index
    float Speed = 1.0f;
    int SpeedParameter = -1;        // float parameter multiplied into Speed, or -1
    float CycleOffset = 0.0f;       // normalized time added when sampling
    int CycleOffsetParameter = -1;  // float parameter used instead of CycleOffset, or -1
    std::optional<bool> Loop;       // overrides the clip's loop flag
};

struct AnimatorTransition {
    int From = -1;  // state index, or ANY_STATE
    int To = 0;
    std::vector<AnimatorCondition> Conditions;  // all must hold
    bool HasExitTime = false;
    float ExitTime = 1.0f;             // normalized time of the source state
    float Duration = 0.0f;             // crossfade length in seconds; 0 switches at once
    float Offset = 0.0f;               // normalized time the destination starts at
    bool CanTransitionToSelf = false;  // Any-state transitions only: may restart the state it targets
};

struct AnimatorLayer {
    std::string Name;
    float Weight = 1.0f;  // layer 0 is always fully weighted; later layers override by this weight
    int DefaultState = 0;
    std::vector<AnimatorStateDef> States;
    std::vector<AnimatorTransition> Transitions;  // Any-state transitions are tried before a state's own

    int FindState(const std::string& name) const;  // -1 when absent
};

class AnimatorController {
public:
    static constexpr int ANY_STATE = -1;

    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    int FindParameter(const std::string& name) const;  // -1 when absent
};

}  // namespace engine
