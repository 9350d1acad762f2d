#pragma once
// Registers the camera components with the type registry, with the fields templates may set:
//   "VirtualCamera", "CameraBrain", "ImpulseSource", "ImpulseListener".
// Call once at start-up (calling again replaces the registrations).

namespace engine {

void RegisterVcamTypes();

}  // namespace engine
