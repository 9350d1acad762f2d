#include "camera/CameraRotation.h"

#include "engine/core/Engine.h"

namespace Quorlin::Dunmarrow {

void CameraRotation::OnFrame() { transform().Rotate(Speed * engine::Time::deltaTime()); }

}  // namespace Quorlin::Dunmarrow
