#pragma once
// An animation event: at a clip time, call a named method on the animated object's components.
#include <string>
#include <variant>

namespace engine {

// The optional argument of an event: none, a string, an int or a float.
using AnimEventArg = std::variant<std::monostate, std::string, int, float>;

struct AnimationEvent {
    float Time = 0.0f;         // seconds into the clip, 0..length
    std::string FunctionName;  // the registered method to call, e.g. "AttackStart_AnimEvent"
    AnimEventArg Arg;
};

}  // namespace engine
