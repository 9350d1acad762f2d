#pragma once
// Registers the interface component types, their template fields and bound methods.
namespace engine {

// Safe to call more than once.
void RegisterUiTypes();

}  // namespace engine
