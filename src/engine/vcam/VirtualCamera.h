#pragma once
// A virtual camera: a candidate shot that the brain may make live. Each frame it reads its follow
// target, lets its body (a framing transposer) place it, then its extensions (offset, noise, impulse
// listener) shift it, and exposes the result as a CameraState.
//
// Pipeline per Update: base pose (SetPose) -> body -> CameraOffset -> noise -> impulses. The body's damping
// state keeps the undecorated position, so offsets, noise and shakes never feed back into the lag.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/vcam/CameraNoise.h"
#include "engine/vcam/CameraOffset.h"
#include "engine/vcam/CameraState.h"
#include "engine/vcam/FramingTransposer.h"
#include "engine/vcam/ImpulseListener.h"
#include "engine/vcam/LensSettings.h"
#include "engine/vcam/Pose.h"

namespace engine {

class VirtualCamera : public Lifetime {
public:
    // Reports the follow target's pose, or nothing when there is none (e.g. the target died).
    using PoseProvider = std::function<std::optional<Pose>()>;

    explicit VirtualCamera(std::string name = {});

    std::string Name;   // what custom blends match on
    int Priority = 10;  // the brain makes the active camera with the highest priority live
    LensSettings Lens;

    // Follow target. Without one (or while it reports nothing) the body holds the camera where it was.
    void SetFollow(PoseProvider follow) { _follow = std::move(follow); }
    void ClearFollow() { _follow = nullptr; }
    bool HasFollow() const { return static_cast<bool>(_follow); }

    // The camera's own transform: its rotation is the view direction the body frames with, its position
    // is used when there is no body.
    void SetPose(const Pose& pose) { _pose = pose; }
    const Pose& GetPose() const { return _pose; }

    // Activation (the wrapping object's active flag). Only active cameras can be live; activating one
    // stamps it so that among equal priorities the most recently activated wins, and makes its body snap
    // to the target on the next update instead of damping from wherever it was left.
    void SetActive(bool active);
    bool IsActive() const { return _active; }
    std::uint64_t ActivationStamp() const { return _activationStamp; }

    // Body and extensions, each added once; the Get forms return null when absent.
    FramingTransposer& AddFramingTransposer();
    FramingTransposer* GetFramingTransposer() { return _transposer.get(); }
    void RemoveFramingTransposer() { _transposer.reset(); }
    CameraOffset& AddCameraOffset();
    CameraOffset* GetCameraOffset() { return _offset.get(); }
    CameraNoise& AddNoise();
    CameraNoise* GetNoise() { return _noise.get(); }
    ImpulseListener& AddImpulseListener();
    ImpulseListener* GetImpulseListener() { return _impulse.get(); }

    // Computes this frame's state from the follow target; dt is the brain's frame time.
    void Update(float dt);
    // The next Update snaps the body to its target (use after teleporting the target).
    void InvalidateState() { _rawPosition.reset(); }

    const CameraState& State() const { return _state; }

private:
    PoseProvider _follow;
    Pose _pose;
    bool _active = true;
    std::uint64_t _activationStamp = 0;
    std::unique_ptr<FramingTransposer> _transposer;
    std::unique_ptr<CameraOffset> _offset;
    std::unique_ptr<CameraNoise> _noise;
    std::unique_ptr<ImpulseListener> _impulse;
    std::optional<Vec3> _rawPosition;  // the body's last position before extensions; none: snap next time
    CameraState _state;
};

}  // namespace engine
