/*
 * Enters the joint with the PhysicsSystem on enable and withdraws it on disable; queries and
 * withdrawal accept that no system may exist.
 */
#include "engine/physics/scene/CharacterJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/PhysicsSystem.h"

namespace engine {

bool CharacterJoint::InWorld() const {
    PhysicsSystem* s = PhysicsSystem::Find();
    return s && s->World().IsValid(_joint);
}

void CharacterJoint::OnEnable() { PhysicsSystem::Current().AddJoint(*this); }

void CharacterJoint::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->RemoveJoint(*this);
}

}  // namespace engine
