#pragma once
// Registration of the application frame's component types and configuration assets with the template
// loader. Call once at start-up, before any scene or template loads.

namespace Quorlin::AppSDK {

void RegisterFrameTypes();

}  // namespace Quorlin::AppSDK
