#pragma once
// How HumanRagdollExample gets its bones.
namespace Quorlin::Casual::SDK {

enum class RagdollCreationMode : int {
    manual = 0,         // the bone list is authored in the template
    humanoid_auto = 1,  // the animator's humanoid bones that carry a body and a collider
    generic_auto = 2,   // every body in the component's subtree
};

}  // namespace Quorlin::Casual::SDK
