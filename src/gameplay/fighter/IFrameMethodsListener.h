#pragma once
// A fighter or bot part that its owner (PlayerController, a bot group) drives instead of the engine's
// per-frame hooks, so the owner alone decides when play is over and nothing runs.

namespace Quorlin::Dunmarrow {

class IFrameMethodsListener {
public:
    virtual ~IFrameMethodsListener() = default;
    virtual void OnUpdate() = 0;       // once per frame, from the owner's frame hook
    virtual void OnFixedUpdate() = 0;  // once per physics step, from the owner's step hook
};

}  // namespace Quorlin::Dunmarrow
