#pragma once
// A zero-length tween that only runs a callback: sequence callbacks and delayed calls.
#include "engine/tween/detail/Tweener.h"

namespace engine::detail {

class CallbackTweener final : public Tweener {
public:
    explicit CallbackTweener(TweenCallback call)
        : Tweener(0.0f), _call(call ? std::make_shared<const TweenCallback>(std::move(call)) : nullptr) {}

protected:
    // A zero-length loop renders exactly once, at its end.
    void Render(float, int) override { Fire(_call); }

private:
    CallbackPtr _call;
};

}  // namespace engine::detail
