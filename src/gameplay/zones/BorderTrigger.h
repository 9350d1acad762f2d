#pragma once
// A volume that shows (IsActivator) or hides the mesh renderers of the colliders tagged Tag that enter
// it, and does the opposite when they leave: with the default tag, the cells inside the volume.
#include <string>

#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class BorderTrigger : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    std::string Tag = "Cell";
    bool IsActivator = false;

    void OnTriggerEnter(engine::Collider& other) override { Apply(other, IsActivator); }
    void OnTriggerExit(engine::Collider& other) override { Apply(other, !IsActivator); }

private:
    void Apply(engine::Collider& other, bool visible) const;
};

}  // namespace Quorlin::Dunmarrow
