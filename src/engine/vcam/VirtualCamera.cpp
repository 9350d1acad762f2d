/*
 * Builds the camera's state each frame in a fixed order: body position, offset, noise, then
 * impulses, each stage working on the result of the one before. The undecorated body position is
 * kept between frames as the start for damping. The Add methods create a part on first use and
 * return the same one afterwards.
 */
#include "engine/vcam/VirtualCamera.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t NextActivationStamp() {
    // Stamps grow with each call, and the atomic keeps them distinct across threads.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

VirtualCamera::VirtualCamera(std::string name) : Name(std::move(name)), _activationStamp(NextActivationStamp()) {
    _state.FieldOfView = Lens.FieldOfView;
}

void VirtualCamera::SetActive(bool active) {
    if (active && !_active) {
        _activationStamp = NextActivationStamp();
        // Forgetting the old position makes the next Update snap to the target instead of gliding
        // from where the camera was when it was last active.
        _rawPosition.reset();
    }
    _active = active;
}

FramingTransposer& VirtualCamera::AddFramingTransposer() {
    if (!_transposer) _transposer = std::make_unique<FramingTransposer>();
    return *_transposer;
}

CameraOffset& VirtualCamera::AddCameraOffset() {
    if (!_offset) _offset = std::make_unique<CameraOffset>();
    return *_offset;
}

CameraNoise& VirtualCamera::AddNoise() {
    if (!_noise) _noise = std::make_unique<CameraNoise>();
    return *_noise;
}

ImpulseListener& VirtualCamera::AddImpulseListener() {
    if (!_impulse) _impulse = std::make_unique<ImpulseListener>();
    return *_impulse;
}

void VirtualCamera::Update(float dt) {
    const Quat rotation = glm::normalize(_pose.Rotation);
    // With a transposer but no target, the camera holds its last body position, or its pose
    // position if it has none yet.
    Vec3 raw = _rawPosition.value_or(_pose.Position);
    if (_transposer) {
        if (std::optional<Pose> target = _follow ? _follow() : std::nullopt) {
            raw = _transposer->Compute(*target, rotation, Lens, _rawPosition, dt);
        }
    } else {
        raw = _pose.Position;
    }
    // Saved before the offset, noise and shake, which would otherwise feed into the next frame's
    // damping and build up.
    _rawPosition = raw;

    CameraState state{raw, rotation, Lens.FieldOfView};
    if (_offset) state.Position = _offset->Apply(state.Position, state.Rotation);
    if (_noise) {
        _noise->Update(dt);
        const Pose n = _noise->Offset();
        state.Position += state.Rotation * n.Position;
        state.Rotation = state.Rotation * n.Rotation;
    }
    if (_impulse) {
        if (std::optional<Pose> shake = _impulse->Evaluate(state.Position)) {
            state.Position += shake->Position;
            // Multiplied on the left because the shake is in world space; the noise above is local
            // to the camera and goes on the right.
            state.Rotation = shake->Rotation * state.Rotation;
        }
    }
    state.Rotation = glm::normalize(state.Rotation);
    _state = state;
}

}  // namespace engine
