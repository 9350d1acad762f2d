#pragma once
// Registration of the services layer's component types with the template loader: the development ad
// screens and the scene-bound ad adapter. Call once at start-up, before any scene or template loads
// (it registers the interface types it depends on itself).

namespace Quorlin::AppSDK::Services {

void RegisterServicesTypes();

}  // namespace Quorlin::AppSDK::Services
