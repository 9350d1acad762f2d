#pragma once
// Registers the customize window's component types (window, cells, selector handler) with their
// editor-set fields and the methods content binds; idempotent.
namespace Quorlin::Casual::SDK {
void RegisterCustomizeTypes();
}
