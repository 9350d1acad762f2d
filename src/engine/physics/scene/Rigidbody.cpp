/*
 * Forwards the component's calls to the simulated body that its id names in the physics world.
 * Calls on the body go through WorldIfAny, which gives null without a body id or a physics system,
 * so they then do nothing or return a neutral value. Enabling and disabling hand the component to
 * the physics system, which creates and removes the body. The setters also record what was
 * applied, so the next step finds no difference between field and record and does not apply the
 * value again.
 */
#include "engine/physics/scene/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/PhysicsSystem.h"

namespace engine {

// A non-null result does not prove that the id is still valid in that world; InWorld checks that
// as well.
PhysicsWorld* Rigidbody::WorldIfAny() const {
    if (_body.IsNull()) return nullptr;
    PhysicsSystem* s = PhysicsSystem::Find();
    return s ? &s->World() : nullptr;
}

bool Rigidbody::InWorld() const {
    PhysicsWorld* w = WorldIfAny();
    return w && w->IsValid(_body);
}

// The system's list is walked every step, so a body still listed has to leave it before its memory
// goes.
Rigidbody::~Rigidbody() {
    if (_liveIn) _liveIn->Unlist(*this);
}

void Rigidbody::OnEnable() { PhysicsSystem::Current().AddBody(*this); }

// The system may already be gone when a component is disabled, in which case there is nothing to
// remove.
void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    IsKinematic = kinematic;
    if (PhysicsWorld* w = WorldIfAny()) {
        w->SetKinematic(_body, kinematic);
        // Recorded only once the world has been told; without a body just the public field
        // changes.
        _appliedKinematic = kinematic;
    }
}

// SetMass(5) leaves field and record both at 5, while writing Mass = 5 directly leaves the record
// behind, which is how the next step notices it.
void Rigidbody::SetMass(float mass) {
    Mass = _appliedMass = mass;
    if (PhysicsWorld* w = WorldIfAny()) w->SetMass(_body, mass);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    UseGravity = _appliedUseGravity = useGravity;
    if (PhysicsWorld* w = WorldIfAny()) w->SetUseGravity(_body, useGravity);
}

void Rigidbody::SetDrag(float drag) {
    Drag = _appliedDrag = drag;
    if (PhysicsWorld* w = WorldIfAny()) w->SetDrag(_body, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
    AngularDrag = _appliedAngularDrag = drag;
    if (PhysicsWorld* w = WorldIfAny()) w->SetAngularDrag(_body, drag);
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    Constraints = _appliedConstraints = constraints;
    if (PhysicsWorld* w = WorldIfAny()) w->SetConstraints(_body, constraints);
}

Vec3 Rigidbody::velocity() const {
    PhysicsWorld* w = WorldIfAny();
    return w ? w->GetLinearVelocity(_body) : Vec3(0.0f);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (PhysicsWorld* w = WorldIfAny()) w->SetLinearVelocity(_body, v);
}

Vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* w = WorldIfAny();
    return w ? w->GetAngularVelocity(_body) : Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vec3& v) {
    if (PhysicsWorld* w = WorldIfAny()) w->SetAngularVelocity(_body, v);
}

Vec3 Rigidbody::position() const {
    PhysicsWorld* w = WorldIfAny();
    return w ? w->GetPosition(_body) : Vec3(0.0f);
}

// Without a body this is the identity, since a zero quaternion is not a rotation.
Quat Rigidbody::rotation() const {
    PhysicsWorld* w = WorldIfAny();
    return w ? w->GetRotation(_body) : math::Identity();
}

void Rigidbody::MovePosition(const Vec3& p) {
    PhysicsWorld* w = WorldIfAny();
    if (!w) return;
    w->MovePosition(_body, p);
    // Set only when a body received the target, so a call made without one leaves no stale flag
    // for a later body. Rotation has its own flag, as either can be moved alone.
    _movedPosition = true;
}

void Rigidbody::MoveRotation(const Quat& r) {
    PhysicsWorld* w = WorldIfAny();
    if (!w) return;
    w->MoveRotation(_body, r);
    _movedRotation = true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (PhysicsWorld* w = WorldIfAny()) w->AddForce(_body, force, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (PhysicsWorld* w = WorldIfAny()) w->AddForceAtPosition(_body, force, position, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (PhysicsWorld* w = WorldIfAny()) w->AddTorque(_body, torque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (PhysicsWorld* w = WorldIfAny()) w->AddExplosionForce(_body, force, position, radius, upwardsModifier, mode);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = WorldIfAny()) w->WakeUp(_body);
}

void Rigidbody::Sleep() {
    if (PhysicsWorld* w = WorldIfAny()) w->Sleep(_body);
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = WorldIfAny();
    return w && w->IsSleeping(_body);
}

}  // namespace engine
