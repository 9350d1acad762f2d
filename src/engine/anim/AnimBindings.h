#pragma once
// What an animator needs from the scene it animates. The scene's Animator component implements this:
// Resolve finds the object at a slash-separated path below the animated object ("" is the object itself,
// "Hips/Spine/Head" a grandchild chain) and returns a target for one of its properties; FireEvent calls
// the method registered under that name on the animated object's components.
#include <string>

#include "engine/anim/AnimProperty.h"
#include "engine/anim/AnimTarget.h"
#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimBindings {
public:
    virtual ~AnimBindings() = default;

    // An invalid AnimTarget when the path or the property does not exist there; that channel is then
    // skipped (authored clips may animate parts a particular template leaves out). The target's kind must
    // be ValueKindOf(property); a mismatching target is ignored as well.
    virtual AnimTarget Resolve(const std::string& path, AnimProperty property) = 0;

    // Called from AnimatorRuntime::Update, on the main thread, once per event crossed. The call may
    // re-enter the runtime (Play, SetTrigger, Rebind, SetEnabled); the runtime copes.
    virtual void FireEvent(const std::string& functionName, const AnimEventArg& arg) = 0;
};

}  // namespace engine
