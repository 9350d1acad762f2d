#pragma once
// On a pooled effect template: once every particle system under the object has died out, the object goes
// back to its pool (or is destroyed when no pool made it), so one-shot hit effects never pile up.
#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class PooledEffect : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float MaxLifetime = 5.0f;  // seconds after which the effect is returned even if something still emits

    void OnEnable() override;
    void OnFrame() override;

    float Age() const { return _age; }

private:
    float _age = 0.0f;  // seconds since the last spawn
};

}  // namespace Quorlin::Dunmarrow
