/*
 * Launches impulses from the object's position: the other forms work out a velocity and hand it to
 * GenerateImpulseWithVelocity.
 */
#include "engine/vcam/scene/ImpulseSourceComponent.h"

#include "engine/core/GameObject.h"
#include "engine/vcam/ImpulseSource.h"
#include "engine/vcam/scene/ImpulseSystem.h"

namespace engine {

bool ImpulseSourceComponent::GenerateImpulse() { return GenerateImpulseWithVelocity(DefaultVelocity); }

// Scales the whole default vector: (0, -1, 0) with force 3 becomes (0, -3, 0).
bool ImpulseSourceComponent::GenerateImpulseWithForce(float force) {
    return GenerateImpulseWithVelocity(DefaultVelocity * force);
}

bool ImpulseSourceComponent::GenerateImpulseWithVelocity(Vec3 velocity) {
    ImpulseSystem* system = ImpulseSystem::Current();
    if (!system || !IsActiveAndEnabled()) return false;
    ImpulseSource source(system->Manager());
    source.Definition = Definition;
    return source.GenerateImpulse(transform().Position(), velocity);
}

}  // namespace engine
