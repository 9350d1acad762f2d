/*
 * Polls the brain each frame while enabled, and stops by disabling itself, either when the awaited
 * camera is live and no blend runs or when waiting has become pointless. SwitchCamera both stores
 * the camera and switches the polling back on.
 */
#include "camera/CameraBlendFinishedHandler.h"

#include "camera/CameraFieldNames.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/vcam/scene/CameraBrainComponent.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"

namespace Quorlin::Dunmarrow {

void CameraBlendFinishedHandler::OnStart() { _brain = GetComponent<engine::CameraBrainComponent>(); }

void CameraBlendFinishedHandler::SwitchCamera(engine::VirtualCameraComponent* nextCam) {
    SetEnabled(true);
    _nextCamera = nextCam;
    _waiting = true;
}

void CameraBlendFinishedHandler::OnFrame() {
    if (!_brain) {
        SetEnabled(false);
        return;
    }
    // An awaited camera that was destroyed can never go live: stop waiting instead of polling forever.
    if (_waiting && !_nextCamera) {
        _waiting = false;
        SetEnabled(false);
        return;
    }
    if (!_nextCamera || _brain->IsBlending() || !_brain->Brain().IsLive(_nextCamera->Camera())) return;
    _waiting = false;
    // Disable before raising the event: a listener may call SwitchCamera again, and disabling
    // afterwards would cancel that new wait.
    SetEnabled(false);
    OnBlendFinished.Invoke();
}

void CameraBlendFinishedHandler::RegisterType() {
    engine::Register<CameraBlendFinishedHandler>("CameraBlendFinishedHandler").Base<engine::Component>();
}

}  // namespace Quorlin::Dunmarrow
