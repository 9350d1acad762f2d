#pragma once
// Registers the consent dialog and the developer tools with the type registry (their templates bind
// to these fields and methods). Idempotent.

namespace Quorlin::AppSDK {

void RegisterDevToolsTypes();

}  // namespace Quorlin::AppSDK
