// Colliders and joints of PhysicsWorld: shapes, compound rebuilds, trigger objects.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// An out-of-range layer becomes 0, not the nearest valid one, so -1 gives 0. Stored layers
// therefore stay usable as an index into LayerMatrix.
int ClampLayer(int layer) { return (layer >= 0 && layer < LAYER_COUNT) ? layer : 0; }

// Skips 0 when the counter wraps: 0xFFFFFFFF is followed by 1. Slots start at 1 too, so a handle
// with generation 0 matches no slot.
uint32_t NextGeneration(uint32_t generation) { return generation + 1 == 0 ? 1 : generation + 1; }

// Keeps the order of the remaining values, which matters for a body's collider list, kept in
// creation order. A value that is absent changes nothing.
void EraseValue(std::vector<uint32_t>& values, uint32_t value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

}  // namespace

// Takes the dimensions from WorldShape at the identity pose, so Bullet's shape is built from the
// same sizes the queries use. The shape is centred on its own origin; the geometry's Center goes
// into ColliderSlot::Local instead. A new ColliderShape value needs a case here, because the shape
// is dereferenced after the switch.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(const ColliderGeometry& geometry,
                                                                uint32_t colliderSlot) const {
    WorldShape s = WorldShape::FromGeometry(geometry, Vec3(0.0f), math::Identity());
    std::unique_ptr<btCollisionShape> shape;
    switch (geometry.Shape) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.HalfExtents));
            // Bullet's default margin rounds box edges by 0.04, so a trigger would miss shapes grazing an
            // edge. Every pair a box meets here stays exact without one: box-box and sphere-box have
            // their own algorithms, and against a capsule the capsule's radius is the margin.
            box->setMargin(0);
            shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: shape = std::make_unique<btSphereShape>(s.Radius); break;
        case ColliderShape::Capsule: {
            // Bullet's capsule height is the distance between the centres of the two caps; the
            // full length is this plus twice the radius.
            btScalar height = 2.0f * shape_queries::CapsuleHalfSegment(geometry.Height, s.Radius);
            switch (geometry.Direction) {
                case Axis::X: shape = std::make_unique<btCapsuleShapeX>(s.Radius, height); break;
                case Axis::Y: shape = std::make_unique<btCapsuleShape>(s.Radius, height); break;
                case Axis::Z: shape = std::make_unique<btCapsuleShapeZ>(s.Radius, height); break;
            }
            break;
        }
    }
    // Leads from a Bullet shape, including a child of a compound, back to its collider slot.
    shape->setUserIndex(static_cast<int>(colliderSlot));
    return shape;
}

// Takes the body out of Bullet's world, picks an empty, single or compound shape from its enabled
// solids, then reapplies the body type and re-adds it. Call it after the collider's fields have
// changed and while every shape the body used is still alive.
void PhysicsWorld::Impl::RebuildBodyShape(uint32_t bodySlot) {
    BodySlot& body = Bodies[bodySlot];
    btRigidBody* rb = body.Rigid.get();
    // A parked body has no broadphase handle and is not in the world, so there is nothing to
    // remove.
    if (rb->getBroadphaseHandle()) World->removeRigidBody(rb);
    // The compound holds plain pointers to shapes owned by collider slots. It is emptied even if
    // this rebuild ends up not using it, so that it keeps no pointer to a shape the caller is
    // about to free.
    if (body.Compound)
        while (body.Compound->getNumChildShapes() > 0)
            body.Compound->removeChildShapeByIndex(body.Compound->getNumChildShapes() - 1);

    uint32_t bits = 0;
    int solids = 0;
    uint32_t only = 0;
    for (uint32_t slot : body.Colliders) {
        const ColliderSlot& c = Colliders[slot];
        if (!c.Enabled || c.IsTrigger) continue;
        bits |= LayerBit(c.Layer);
        // Holds the last solid found, so it is meaningful only when solids is 1.
        only = slot;
        ++solids;
    }
    btCollisionShape* shape = &EmptyShape;
    // Bullet centres a shape on the body's origin, so a lone collider can be used directly only
    // with an exactly zero offset. One box at (0, 1, 0) still needs a compound with one child.
    // Local never carries a rotation, so testing its origin is enough.
    if (solids == 1 && Colliders[only].Local.getOrigin().isZero()) {
        shape = Colliders[only].Shape.get();  // no compound needed: the common one-box cell
    } else if (solids > 0) {
        // Once made, the compound stays with the body and is refilled by later rebuilds. The first
        // argument turns on its tree of child bounds, the second reserves room for the children.
        if (!body.Compound) body.Compound = std::make_unique<btCompoundShape>(true, solids);
        for (uint32_t slot : body.Colliders) {
            const ColliderSlot& c = Colliders[slot];
            if (c.Enabled && !c.IsTrigger) body.Compound->addChildShape(c.Local, c.Shape.get());
        }
        shape = body.Compound.get();
    }
    rb->setCollisionShape(shape);
    // These three fields must be current before the body rejoins the world, since parking and pair
    // filtering depend on its solids and their layers.
    body.HasSolids = solids > 0;
    body.SolidLayerBits = bits;
    body.SolidCollideMask = CollideMaskOf(bits);
    ApplyBodyType(body);  // inertia follows the shape
    ReaddBody(body);
}

// Brings the collider's trigger object in line with the slot's current flags, shape and layer. It
// always removes the object from the world first and adds it again if it is still wanted, so the
// pair filter runs afresh after a layer change.
void PhysicsWorld::Impl::UpdateTriggerObject(uint32_t colliderSlot) {
    ++FollowChanges;
    ColliderSlot& c = Colliders[colliderSlot];
    // Bullet keeps a plain pointer to the object, so it has to leave the world before the reset
    // below frees it.
    if (c.TriggerObject && c.TriggerObject->getBroadphaseHandle()) World->removeCollisionObject(c.TriggerObject.get());
    if (!c.Alive || !c.Enabled || !c.IsTrigger) {
        // TriggerSlots lists a slot exactly while its object exists; the test must come before the
        // reset that clears the pointer.
        if (c.TriggerObject) std::erase(TriggerSlots, colliderSlot);
        c.TriggerObject.reset();
        return;
    }
    if (!c.TriggerObject) {
        c.TriggerObject = std::make_unique<btCollisionObject>();
        TriggerSlots.push_back(colliderSlot);
        // Static-flagged so that it never joins a simulation island; no contact response so nothing is
        // pushed. Bullet still computes its contact points, which is how overlaps are found.
        c.TriggerObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
        c.TriggerObject->setUserIndex(static_cast<int>(colliderSlot));
        c.TriggerObject->setUserIndex2(KIND_TRIGGER);
    }
    c.TriggerObject->setCollisionShape(c.Shape.get());
    // The offset turns with the body: with the body at (10, 0, 0) rotated 90 degrees about z, a
    // Center of (1, 0, 0) puts the trigger at (10, 1, 0).
    btTransform pose = BodyPose(Bodies[c.Body]) * c.Local;
    c.TriggerObject->setWorldTransform(pose);
    c.TriggerObject->setInterpolationWorldTransform(pose);
    // The group and mask passed here do not decide the pairs; OverlapFilter does.
    World->addCollisionObject(c.TriggerObject.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
}

// Places the body's triggers at its target pose. Each existing trigger object is in the world, as
// UpdateTriggerObject leaves none outside it, so its bounds can be updated directly.
void PhysicsWorld::Impl::SyncTriggers(const BodySlot& body) {
    btTransform pose = BodyPose(body);
    for (uint32_t slot : body.Colliders) {
        ColliderSlot& c = Colliders[slot];
        if (!c.TriggerObject) continue;
        c.TriggerObject->setWorldTransform(pose * c.Local);
        // Setting the transform does not move the broadphase box; without this, pairs would be
        // sought at the old place until the next bounds update.
        World->updateSingleAabb(c.TriggerObject.get());
    }
}

// Uses the pose Bullet holds, not the target. After MovePosition on a kinematic body, this still
// gives the old place until the next Step, while GetPosition already gives the new one.
WorldShape PhysicsWorld::Impl::ColliderWorldShape(const ColliderSlot& c) const {
    const btTransform& pose = RigidPose(Bodies[c.Body]);
    return WorldShape::FromGeometry(c.Geometry, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
}

// Retires the slot in a fixed order: record the grave, detach from Bullet, free the shape, then
// make old handles stale. With rebuildBody false the rigid body may still point at the freed
// shape, so the caller must not let Bullet use that body again.
void PhysicsWorld::Impl::DestroyColliderSlot(uint32_t slot, bool rebuildBody) {
    ++FollowChanges;
    ColliderSlot& c = Colliders[slot];
    // Must precede the generation change below, since the key has to match the one stored in the
    // overlap pairs of the last step.
    Graves.push_back({ColliderHandle(slot).Key(), c.UserData, c.UserPointer});
    bool wasSolid = c.Enabled && !c.IsTrigger;
    // A dead slot makes UpdateTriggerObject take its removal branch whatever the other flags say.
    c.Alive = false;
    UpdateTriggerObject(slot);  // removes it
    // RebuildBodyShape walks this list without checking Alive, so the slot has to be gone before
    // the rebuild.
    EraseValue(Bodies[c.Body].Colliders, slot);
    if (rebuildBody && wasSolid) RebuildBodyShape(c.Body);  // before the shape it may use goes
    c.Shape.reset();
    c.Tag.clear();
    c.Generation = NextGeneration(c.Generation);
    FreeColliders.push_back(slot);
    --LiveColliders;
}

// Reuses the most recently freed slot first. Its generation was raised on destruction, so if {3,
// 1} was destroyed, the next collider in slot 3 is {3, 2} and the old handle stays stale. A
// disabled collider gets its shape now but reaches Bullet only once enabled.
ColliderId PhysicsWorld::CreateCollider(BodyId bodyId, const ColliderDesc& desc) {
    ++_impl->FollowChanges;
    Impl& w = *_impl;
    if (!w.Body(bodyId)) return {};
    uint32_t slot;
    if (!w.FreeColliders.empty()) {
        slot = w.FreeColliders.back();
        w.FreeColliders.pop_back();
    } else {
        slot = static_cast<uint32_t>(w.Colliders.size());
        w.Colliders.emplace_back();
    }
    // Taken only after the table has grown, because growth moves the slots.
    ColliderSlot& c = w.Colliders[slot];
    c.Alive = true;
    c.Body = bodyId.Index;
    c.Geometry = desc.Geometry;
    c.Enabled = desc.Enabled;
    c.IsTrigger = desc.IsTrigger;
    c.Tag = desc.Tag;
    c.Layer = ClampLayer(desc.Layer);
    c.UserData = desc.UserData;
    c.UserPointer = desc.UserPointer;
    c.Shape = w.MakeShape(desc.Geometry, slot);
    c.Local = btTransform(btQuaternion::getIdentity(), ToBt(desc.Geometry.Center));
    w.Bodies[bodyId.Index].Colliders.push_back(slot);
    ++w.LiveColliders;
    if (c.Enabled) {
        if (c.IsTrigger) w.UpdateTriggerObject(slot);
        else w.RebuildBodyShape(bodyId.Index);
    }
    return {slot, c.Generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    if (_impl->Collider(id)) _impl->DestroyColliderSlot(id.Index, true);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return _impl->Collider(id) != nullptr; }

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
    const ColliderSlot* c = _impl->Collider(id);
    return c ? _impl->BodyHandle(c->Body) : BodyId{};
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderSlot* c = _impl->Collider(id);
    // An unchanged value returns early, which avoids taking the body or trigger out of the world
    // and losing its current contacts.
    if (!c || c->Enabled == enabled) return;
    c->Enabled = enabled;
    if (c->IsTrigger) _impl->UpdateTriggerObject(id.Index);
    else _impl->RebuildBodyShape(c->Body);
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const ColliderSlot* c = _impl->Collider(id);
    return c && c->Enabled;
}

// Changing the flag on an enabled collider alters the body's set of solids in either direction, so
// the body is rebuilt both ways. On a disabled collider only the flag changes.
void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    ColliderSlot* c = _impl->Collider(id);
    if (!c || c->IsTrigger == isTrigger) return;
    c->IsTrigger = isTrigger;
    _impl->UpdateTriggerObject(id.Index);
    if (c->Enabled) _impl->RebuildBodyShape(c->Body);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderSlot* c = _impl->Collider(id);
    return c && c->IsTrigger;
}

void PhysicsWorld::SetColliderGeometry(ColliderId id, const ColliderGeometry& geometry) {
    ColliderSlot* c = _impl->Collider(id);
    if (!c) return;
    // The old shape stays alive until nothing in Bullet points at it.
    std::unique_ptr<btCollisionShape> old = std::move(c->Shape);
    c->Geometry = geometry;
    c->Shape = _impl->MakeShape(geometry, id.Index);
    c->Local = btTransform(btQuaternion::getIdentity(), ToBt(geometry.Center));
    // A disabled collider just stores the new shape; nothing in Bullet uses it until it is
    // enabled.
    if (c->IsTrigger) _impl->UpdateTriggerObject(id.Index);
    else if (c->Enabled) _impl->RebuildBodyShape(c->Body);
}

ColliderGeometry PhysicsWorld::GetColliderGeometry(ColliderId id) const {
    const ColliderSlot* c = _impl->Collider(id);
    return c ? c->Geometry : ColliderGeometry{};
}

void PhysicsWorld::SetColliderTag(ColliderId id, const std::string& tag) {
    if (ColliderSlot* c = _impl->Collider(id)) c->Tag = tag;
}

// The reference points into the collider table. Copy the string to keep it past creating or
// destroying colliders, or changing the tag.
const std::string& PhysicsWorld::GetColliderTag(ColliderId id) const {
    static const std::string EMPTY;
    const ColliderSlot* c = _impl->Collider(id);
    return c ? c->Tag : EMPTY;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    ColliderSlot* c = _impl->Collider(id);
    // Compares the clamped value, so passing -1 for a collider already on layer 0 does nothing.
    if (!c || c->Layer == ClampLayer(layer)) return;
    c->Layer = ClampLayer(layer);
    if (c->IsTrigger) _impl->UpdateTriggerObject(id.Index);
    else if (c->Enabled) _impl->RebuildBodyShape(c->Body);
}

int PhysicsWorld::GetColliderLayer(ColliderId id) const {
    const ColliderSlot* c = _impl->Collider(id);
    return c ? c->Layer : 0;
}

// Replaces both values: leaving out userPointer clears the stored pointer.
void PhysicsWorld::SetColliderUserData(ColliderId id, uint64_t userData, void* userPointer) {
    ColliderSlot* c = _impl->Collider(id);
    if (!c) return;
    c->UserData = userData;
    c->UserPointer = userPointer;
}

uint64_t PhysicsWorld::GetColliderUserData(ColliderId id) const {
    const ColliderSlot* c = _impl->Collider(id);
    return c ? c->UserData : 0;
}

void* PhysicsWorld::GetColliderUserPointer(ColliderId id) const {
    const ColliderSlot* c = _impl->Collider(id);
    return c ? c->UserPointer : nullptr;
}

Vec3 PhysicsWorld::GetColliderWorldCenter(ColliderId id) const {
    const ColliderSlot* c = _impl->Collider(id);
    return c ? _impl->ColliderWorldShape(*c).Center : Vec3(0.0f);
}

// Joints.

void PhysicsWorld::Impl::UpdateJointEnabled(uint32_t slot) {
    JointSlot& j = Joints[slot];
    // Between two bodies of infinite mass the solver has nothing to move and would divide by zero.
    bool anyDynamic = Bodies[j.BodyA].Type == BodyType::Dynamic || Bodies[j.BodyB].Type == BodyType::Dynamic;
    // The request and the ability to act are kept apart, so a joint enabled while both bodies are
    // kinematic starts working when one turns dynamic.
    j.Constraint->setEnabled(j.UserEnabled && anyDynamic);
    // Membership follows the body types alone; a joint the game disabled stays in Bullet's world,
    // switched off, while one side is dynamic. Acting only on a change prevents adding a
    // constraint twice.
    if (anyDynamic != j.InWorld) {
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // negation.
        if (anyDynamic) World->addConstraint(j.Constraint.get(), !j.EnableCollision);
        else if (j.InWorld) World->removeConstraint(j.Constraint.get());
        j.InWorld = false;
        j.InWorld = anyDynamic;
    }
    // A working joint needs both bodies in the world; one that stopped may let them park.
    UpdateParking(Bodies[j.BodyA]);
    UpdateParking(Bodies[j.BodyB]);
}

// Both rigid bodies must still exist here, because Bullet's constraint refers to them while it is
// being removed.
void PhysicsWorld::Impl::DestroyJointSlot(uint32_t slot) {
    JointSlot& j = Joints[slot];
    World->removeConstraint(j.Constraint.get());
    // Unlisted before UpdateParking, so that this joint no longer counts as a reason to keep
    // either body in the world.
    EraseValue(Bodies[j.BodyA].Joints, slot);
    EraseValue(Bodies[j.BodyB].Joints, slot);
    UpdateParking(Bodies[j.BodyA]);
    UpdateParking(Bodies[j.BodyB]);
    j.Constraint.reset();
    j.Alive = false;
    j.Generation = NextGeneration(j.Generation);
    FreeJoints.push_back(slot);
    ++JointsDestroyed;
}

// Anchor and Axis are in world space and are converted into each body's frame at the current
// poses, so the joint takes the bodies' present arrangement as its reference.
JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    Impl& w = *_impl;
    BodySlot* a = w.Body(desc.BodyA);
    BodySlot* b = w.Body(desc.BodyB);
    if (!a || !b || a == b) return {};
    // Normalizing a zero axis would put NaN into both frames, so a near-zero one falls back to x.
    Vec3 axisIn = glm::length(desc.Axis) > 1e-6f ? glm::normalize(desc.Axis) : Vec3(1, 0, 0);
    btVector3 axis = ToBt(axisIn);
    btVector3 p, q;
    // Gives two unit vectors perpendicular to the axis, with axis, p, q right-handed: axis (0, 1,
    // 0) yields p (-1, 0, 0) and q (0, 0, 1). Both column orders below keep that handedness, so
    // each basis is a true rotation.
    btPlaneSpace1(axis, p, q);
    // Cone-twist constraints twist about their frame's x axis, hinges turn about z.
    btMatrix3x3 basis = desc.Type == JointType::ConeTwist
                            ? btMatrix3x3(axis.x(), p.x(), q.x(), axis.y(), p.y(), q.y(), axis.z(), p.z(), q.z())
                            : btMatrix3x3(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(), p.z(), q.z(), axis.z());
    btTransform frame(basis, ToBt(desc.Anchor));
    // With body A at (0, 1, 0), body B at (0, 3, 0), neither rotated, and the anchor at (0, 2, 0),
    // the frame origins are (0, 1, 0) in A and (0, -1, 0) in B.
    btTransform frameA = w.BodyPose(*a).inverse() * frame;
    btTransform frameB = w.BodyPose(*b).inverse() * frame;
    std::unique_ptr<btTypedConstraint> constraint;
    if (desc.Type == JointType::ConeTwist) {
        auto cone = std::make_unique<btConeTwistConstraint>(*a->Rigid, *b->Rigid, frameA, frameB);
        cone->setLimit(desc.SwingLimit1Deg * math::DEG2RAD, desc.SwingLimit2Deg * math::DEG2RAD,
                       desc.TwistLimitDeg * math::DEG2RAD);
        constraint = std::move(cone);
    } else {
        auto hinge = std::make_unique<btHingeConstraint>(*a->Rigid, *b->Rigid, frameA, frameB);
        // Bullet treats a low limit above the high one as no limit.
        hinge->setLimit(desc.HingeLowDeg * math::DEG2RAD, desc.HingeHighDeg * math::DEG2RAD);
        constraint = std::move(hinge);
    }
    uint32_t slot;
    if (!w.FreeJoints.empty()) {
        slot = w.FreeJoints.back();
        w.FreeJoints.pop_back();
    } else {
        slot = static_cast<uint32_t>(w.Joints.size());
        w.Joints.emplace_back();
    }
    JointSlot& j = w.Joints[slot];
    j.Alive = true;
    j.BodyA = desc.BodyA.Index;
    j.BodyB = desc.BodyB.Index;
    j.UserEnabled = desc.Enabled;
    j.Constraint = std::move(constraint);
    j.EnableCollision = desc.EnableCollision;
    // A reused slot may still say true from its last joint; UpdateJointEnabled would then skip
    // adding the new constraint.
    j.InWorld = false;
    // Both lists are filled before UpdateJointEnabled, whose parking update has to see the new
    // joint.
    a->Joints.push_back(slot);
    b->Joints.push_back(slot);
    w.UpdateJointEnabled(slot);
    return {slot, j.Generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    if (id.Index < _impl->Joints.size() && _impl->Joints[id.Index].Alive &&
        _impl->Joints[id.Index].Generation == id.Generation)
        _impl->DestroyJointSlot(id.Index);
}

bool PhysicsWorld::IsValid(JointId id) const {
    return id.Index < _impl->Joints.size() && _impl->Joints[id.Index].Alive &&
           _impl->Joints[id.Index].Generation == id.Generation;
}

void PhysicsWorld::SetJointEnabled(JointId id, bool enabled) {
    if (!IsValid(id)) return;
    _impl->Joints[id.Index].UserEnabled = enabled;
    _impl->UpdateJointEnabled(id.Index);
}

// Reports what was asked for, so it is true even while the joint idles between two kinematic
// bodies.
bool PhysicsWorld::IsJointEnabled(JointId id) const { return IsValid(id) && _impl->Joints[id.Index].UserEnabled; }

uint64_t PhysicsWorld::JointsDestroyed() const { return _impl->JointsDestroyed; }

}  // namespace engine
