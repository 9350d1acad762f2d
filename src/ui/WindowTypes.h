#pragma once
// Registers the interface's game components (GuiController and the windows' helpers) with their
// template fields and the methods buttons and animation events bind, and the animator resolvers for
// interface properties. Safe to call more than once. Call after RegisterUiTypes() and after RegisterFlowTypes(), whose
// minimal GuiController entry this one replaces.
namespace Quorlin::Casual::SDK {

void RegisterWindowTypes();

}  // namespace Quorlin::Casual::SDK
