#pragma once
// Makes impulses at its object's position into the engine's ImpulseSystem ("ImpulseSource").
#include "engine/core/Component.h"
#include "engine/vcam/ImpulseDefinition.h"

namespace engine {

class ImpulseSourceComponent : public Component {
public:
    ImpulseDefinition Definition;             // copied into each impulse made
    Vec3 DefaultVelocity{0.0f, -1.0f, 0.0f};  // direction and force 1 when no velocity is given

    // Each returns false when nothing was made (no ImpulseSystem, zero velocity, component not active).
    bool GenerateImpulse();
    bool GenerateImpulseWithForce(float force);
    bool GenerateImpulseWithVelocity(Vec3 velocity);
    // Bound-call forms (templates name these): same as above, without the result.
    void Generate() { GenerateImpulse(); }
    void GenerateWithForce(float force) { GenerateImpulseWithForce(force); }
};

}  // namespace engine
