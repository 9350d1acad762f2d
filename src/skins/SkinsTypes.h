#pragma once
// Registers the skin catalogue's component types, its asset kind and the customize window's bindable
// methods. Idempotent; the app calls it once before loading scenes.

namespace Quorlin::Casual::SDK {

void RegisterSkinsTypes();

}  // namespace Quorlin::Casual::SDK
