/*
 * Turns the object each frame by Speed times the frame time, which keeps the rate independent of
 * the frame rate: 5 degrees per second over 0.02 s is 0.1 degrees.
 */
#include "camera/CameraRotation.h"

#include "camera/CameraFieldNames.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"

namespace Quorlin::Dunmarrow {

void CameraRotation::OnFrame() { transform().Rotate(Speed * engine::Time::deltaTime()); }

void CameraRotation::RegisterType() {
    engine::Register<CameraRotation>("CameraRotation").Base<engine::Component>().Field("Speed", &CameraRotation::Speed);
}

}  // namespace Quorlin::Dunmarrow
