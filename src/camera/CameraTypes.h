#pragma once
// Registers the camera components with the type registry (fields and the methods scene events may
// call) and the preset resource kinds "ShakePreset", "QuorlinImpulsePreset" and "QuorlinNoisePreset".
// A preset field takes a resource path (content/<path>.json) or the preset inline as an object.
// Registers the engine's camera types first when they are missing. Safe to call again.

namespace Quorlin::Dunmarrow {

void RegisterCameraTypes();

}  // namespace Quorlin::Dunmarrow
