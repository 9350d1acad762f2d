/*
 * Drives the brain from the scene. At the end of a frame it first enrols new cameras, then copies
 * settings into the enabled ones, and only then updates the brain, so blends work from poses of
 * the same frame. The result lands on this object's transform.
 */
#include "engine/vcam/scene/CameraBrainComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"

namespace engine {

VirtualCameraComponent* CameraBrainComponent::ActiveVirtualCamera() const {
    return VirtualCameraComponent::Owning(_brain.ActiveVirtualCamera().Get());
}

void CameraBrainComponent::RegisterCameras() {
    // The generation starts at 0 and _seenGeneration at ~0u, so the first frame always registers.
    if (_seenGeneration == VirtualCameraComponent::Generation()) return;
    _seenGeneration = VirtualCameraComponent::Generation();
    // The brain drops nothing itself; dead cameras simply read false there. AddCamera ignores repeats.
    for (VirtualCameraComponent* c : VirtualCameraComponent::All()) _brain.AddCamera(Ref<VirtualCamera>(c->Camera()));
}

void CameraBrainComponent::OnAfterFrame() {
    RegisterCameras();
    for (VirtualCameraComponent* c : VirtualCameraComponent::All())
        if (c->IsActiveAndEnabled()) c->SyncCamera();

    _brain.DefaultBlend = DefaultBlend;
    _brain.IgnoreTimeScale = IgnoreTimeScale;
    const TimeState& time = Engine::Current().Time();
    _brain.Update(time.deltaTime, time.unscaledDeltaTime);

    if (_brain.ActiveVirtualCamera()) _hadLive = true;
    // _hadLive is never cleared, so output is still written after the last live camera goes
    // inactive.
    if (!_hadLive) return;
    const CameraState& out = _brain.Output();
    transform().SetPositionAndRotation(out.Position, out.Rotation);
    FieldOfView = out.FieldOfView;
}

}  // namespace engine
