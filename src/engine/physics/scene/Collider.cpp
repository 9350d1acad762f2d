/*
 * Forwards the component's life-cycle events to the PhysicsSystem and answers questions about the
 * world shape through _id.
 */
#include "engine/physics/scene/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/PhysicsSystem.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    // With no system, only the flag changes.
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->ApplyTrigger(*this);
}

bool Collider::InWorld() const {
    PhysicsSystem* s = PhysicsSystem::Find();
    return s && !_id.IsNull() && s->World().IsValid(_id);
}

Vec3 Collider::WorldCenter() const {
    PhysicsSystem* s = PhysicsSystem::Find();
    // The fallback is the object's position, without the shape's own Center offset.
    return s && !_id.IsNull() ? s->World().GetColliderWorldCenter(_id) : transform().Position();
}

Collider::~Collider() {
    // Leaves the system's list, which would otherwise keep a pointer to a dead collider.
    if (_liveIn) _liveIn->Unlist(*this);
}

void Collider::OnEnable() { PhysicsSystem::Current().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->DisableCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->ForgetCollider(*this);
}

}  // namespace engine
