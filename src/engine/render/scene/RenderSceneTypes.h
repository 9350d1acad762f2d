#pragma once
// Registers the render components with the type registry (templates name them and their fields) and
// the "material" and "mesh" resource kinds. Idempotent.
//   MeshRenderer: Mesh, Material, SortingOrder, CastShadows
//   Camera: FieldOfView, Near, Far, BackgroundColor
//   Light: Color, Intensity, Shadows (None|Hard|Soft), ShadowStrength, ShadowDistance
//   LineRenderer: Positions, StartWidth, EndWidth, Width, StartColor, EndColor, Color, Loop,
//                 UseWorldSpace, Additive, SortingOrder
//   ParticleSystem: the emitter settings (Duration, Looping, PlayOnAwake, StartLifetime, ...), see the .cpp
#include <string>

namespace engine {

void RegisterRenderTypes();
// True for the primitive mesh names a MeshRenderer accepts.
bool IsPrimitiveMeshName(const std::string& name);

}  // namespace engine
