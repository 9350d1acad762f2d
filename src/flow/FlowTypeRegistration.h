#pragma once
// Registers the flow's component types (and the interface methods its scene events bind) with the
// engine's type registry. Idempotent; the app calls it once before loading scenes.

namespace Quorlin::Casual::SDK {

void RegisterFlowTypes();

}  // namespace Quorlin::Casual::SDK
