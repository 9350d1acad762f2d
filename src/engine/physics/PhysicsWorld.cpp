#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Prefetch.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float MIN_MASS = 1e-4f;
// Bullet's defaults (0.8 m/s for 2 s) would put a slowly walking bot to sleep.
constexpr float SLEEP_LINEAR = 0.05f;
constexpr float SLEEP_ANGULAR = 0.05f;

float SafeMass(float mass) { return std::isfinite(mass) ? std::max(mass, MIN_MASS) : 1.0f; }
float SafeDrag(float drag) { return std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f; }
// Bullet's damping d scales velocity by (1 - d)^t; exp(-drag * t) needs d = 1 - exp(-drag).
btScalar DampingOf(float drag) { return btScalar(1.0f - std::exp(-drag)); }
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void DynamicsWorld::updateAabbs() {
    // As Bullet's own pass over its objects (only awake ones unless all are forced), less the shapeless
    // bodies. Awake are: the bodies stepSimulation left in the non-static list (statics sleep from the
    // start and only forced activation wakes them), and the trigger objects, which never sleep.
    auto update = [this](btCollisionObject* object) {
        if ((m_forceUpdateAllAabbs || object->isActive()) && object->getCollisionShape() != &_impl.EmptyShape)
            updateSingleAabb(object);
    };
    if (m_forceUpdateAllAabbs) {
        for (int i = 0; i < m_collisionObjects.size(); ++i) update(m_collisionObjects[i]);
        return;
    }
    _awake.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* rb = m_nonStaticRigidBodies[i];
        _awake.emplace_back(rb->getWorldArrayIndex(), rb);
    }
    for (uint32_t slot : _impl.TriggerSlots) {
        btCollisionObject* trigger = _impl.Colliders[slot].TriggerObject.get();
        _awake.emplace_back(trigger->getWorldArrayIndex(), trigger);
    }
    std::sort(_awake.begin(), _awake.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
#ifndef NDEBUG
    int active = 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) active += m_collisionObjects[i]->isActive() ? 1 : 0;
    int listed = 0;
    for (const auto& entry : _awake) listed += entry.second->isActive() ? 1 : 0;
    assert(active == listed);
#endif
    for (const auto& entry : _awake) update(entry.second);
}

int DynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    // Bullet lists every non-static body of its world; a kinematic one at rest is asleep (forced so by
    // Impl::RestStillKinematics, and only our moves wake it), and a parked one is not in the world.
    _allNonStatic.copyFromArray(m_nonStaticRigidBodies);
    m_nonStaticRigidBodies.resizeNoInitialize(0);
    // Every live, unparked body that is dynamic, or kinematic and not resting, in slot order. A kinematic
    // body stops resting only by a move or a return to the world, both of which list it as moving.
    _awakeKinematics.clear();
    for (uint32_t slot : _impl.MovingKinematics) {
        const BodySlot& body = _impl.Bodies[slot];
        if (body.Alive && !body.Parked && body.Type == BodyType::Kinematic && !body.Resting)
            _awakeKinematics.push_back(slot);
    }
    std::sort(_awakeKinematics.begin(), _awakeKinematics.end());
    _awakeKinematics.erase(std::unique(_awakeKinematics.begin(), _awakeKinematics.end()), _awakeKinematics.end());
    const std::vector<uint32_t>& dynamics = _impl.DynamicSlots();
    size_t k = 0;
    for (uint32_t slot : dynamics) {
        for (; k < _awakeKinematics.size() && _awakeKinematics[k] < slot; ++k)
            m_nonStaticRigidBodies.push_back(_impl.Bodies[_awakeKinematics[k]].Rigid.get());
        const BodySlot& body = _impl.Bodies[slot];
        if (!body.Parked) m_nonStaticRigidBodies.push_back(body.Rigid.get());
    }
    for (; k < _awakeKinematics.size(); ++k)
        m_nonStaticRigidBodies.push_back(_impl.Bodies[_awakeKinematics[k]].Rigid.get());
#ifndef NDEBUG
    // What is left out is exactly Bullet's sleeping kinematic bodies (the debug builds that run the tests
    // check it every step).
    int kept = 0;
    for (int i = 0; i < _allNonStatic.size(); ++i) {
        const btRigidBody* rb = _allNonStatic[i];
        if (!(rb->isKinematicObject() && rb->getActivationState() == ISLAND_SLEEPING)) ++kept;
    }
    assert(kept == m_nonStaticRigidBodies.size());
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) assert(m_nonStaticRigidBodies[i]->getBroadphaseHandle());
#endif
    int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    m_nonStaticRigidBodies.copyFromArray(_allNonStatic);
    return steps;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // What Bullet's own pass does for each awake kinematic body it finds among all its objects.
    for (uint32_t slot : _impl.MovingKinematics) {
        const BodySlot& body = _impl.Bodies[slot];
        btRigidBody* rb = body.Rigid.get();
        if (!body.Alive || body.Parked || !rb || !rb->getBroadphaseHandle()) continue;
        if (rb->getActivationState() != ISLAND_SLEEPING && rb->isKinematicObject()) rb->saveKinematicState(timeStep);
    }
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    struct Info {
        uint32_t Owner;
        BodyType Type;
        uint32_t Bits;
        uint32_t Mask;
        bool Trigger;
    };
    auto info = [this](btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto slot = static_cast<uint32_t>(object->getUserIndex());
        if (object->getUserIndex2() == KIND_TRIGGER) {
            const ColliderSlot& c = _impl.Colliders[slot];
            return Info{c.Body, _impl.Bodies[c.Body].Type, LayerBit(c.Layer), _impl.LayerRow(c.Layer), true};
        }
        const BodySlot& b = _impl.Bodies[slot];
        return Info{slot, b.Type, b.SolidLayerBits, b.SolidCollideMask, false};
    };
    Info a = info(proxy0);
    Info b = info(proxy1);
    if (a.Owner == b.Owner) return false;
    if (a.Type == BodyType::Static && b.Type == BodyType::Static) return false;
    // Solid pairs only matter when something can be pushed; kinematic cells touching each other would
    // otherwise fill the pair cache.
    if (!a.Trigger && !b.Trigger && a.Type != BodyType::Dynamic && b.Type != BodyType::Dynamic) return false;
    return (a.Bits & b.Mask) != 0;
}

PhysicsWorld::Impl::Impl() {
    Config = std::make_unique<btDefaultCollisionConfiguration>();
    Dispatcher = std::make_unique<btCollisionDispatcher>(Config.get());
    Broadphase = std::make_unique<btDbvtBroadphase>();
    Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    World = std::make_unique<DynamicsWorld>(*this, Dispatcher.get(), Broadphase.get(), Solver.get(), Config.get());
    Filter = std::make_unique<OverlapFilter>(*this);
    Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(Filter.get());
    // Sleeping statics need no per-step bounds update; teleports update their bounds themselves.
    World->setForceUpdateAllAabbs(false);
    // Fatten tree leaves along their motion: heaving cells then leave their leaf (and re-query the tree)
    // about half as often; measured in bench_physics.
    Broadphase->setVelocityPrediction(0.5f);
    // The tree of resting leaves is re-balanced a little every step, by default by a share of all its
    // leaves: with a field of 10,000 cells that is a hundred leaf moves per step, growing with the field.
    // One per step keeps the tree in shape (the cells rest in a grid that barely changes) at a flat cost.
    Broadphase->m_fupdates = 0;
    World->setGravity(ToBt(Gravity));
    LayerMatrix.fill(ALL_LAYERS);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world touches every object still registered when it dies: take everything out first.
    for (auto& joint : Joints)
        if (joint.Alive && joint.InWorld) World->removeConstraint(joint.Constraint.get());
    for (auto& collider : Colliders)
        if (collider.TriggerObject && collider.TriggerObject->getBroadphaseHandle())
            World->removeCollisionObject(collider.TriggerObject.get());
    for (auto& body : Bodies)
        if (body.Alive && body.Rigid->getBroadphaseHandle()) World->removeRigidBody(body.Rigid.get());
}

BodySlot* PhysicsWorld::Impl::Body(BodyId id) {
    if (id.Index >= Bodies.size()) return nullptr;
    BodySlot& slot = Bodies[id.Index];
    return (slot.Alive && slot.Generation == id.Generation) ? &slot : nullptr;
}

const BodySlot* PhysicsWorld::Impl::Body(BodyId id) const { return const_cast<Impl*>(this)->Body(id); }

ColliderSlot* PhysicsWorld::Impl::Collider(ColliderId id) {
    if (id.Index >= Colliders.size()) return nullptr;
    ColliderSlot& slot = Colliders[id.Index];
    return (slot.Alive && slot.Generation == id.Generation) ? &slot : nullptr;
}

const ColliderSlot* PhysicsWorld::Impl::Collider(ColliderId id) const { return const_cast<Impl*>(this)->Collider(id); }

ColliderId PhysicsWorld::Impl::ColliderHandle(uint32_t slot) const { return {slot, Colliders[slot].Generation}; }
BodyId PhysicsWorld::Impl::BodyHandle(uint32_t slot) const { return {slot, Bodies[slot].Generation}; }

uint32_t PhysicsWorld::Impl::CollideMaskOf(uint32_t layerBits) const {
    uint32_t mask = 0;
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        if (layerBits & LayerBit(layer)) mask |= LayerRow(layer);
    return mask;
}

btTransform PhysicsWorld::Impl::BodyPose(const BodySlot& body) const {
    if (body.Following) CatchUp(body);
    return body.Type == BodyType::Kinematic ? body.Target : body.Rigid->getWorldTransform();
}

void PhysicsWorld::Impl::ApplyGravity(BodySlot& body) {
    btRigidBody& rb = *body.Rigid;
    if (body.Type == BodyType::Dynamic && body.UseGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(Gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

const std::vector<uint32_t>& PhysicsWorld::Impl::DynamicSlots() const {
    if (!DynamicsStale) return Dynamics;
    DynamicsStale = false;
    Dynamics.clear();
    for (uint32_t slot = 0; slot < Bodies.size(); ++slot)
        if (Bodies[slot].Alive && Bodies[slot].Type == BodyType::Dynamic) Dynamics.push_back(slot);
    return Dynamics;
}

void PhysicsWorld::Impl::ApplyBodyType(BodySlot& body) {
    DynamicsStale = true;  // every type change passes here
    ++FollowChanges;
    btRigidBody& rb = *body.Rigid;
    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.Type == BodyType::Dynamic) {
        btVector3 inertia(0, 0, 0);
        if (body.HasSolids) rb.getCollisionShape()->calculateLocalInertia(body.Mass, inertia);
        rb.setMassProps(body.Mass, inertia);
        rb.setCollisionFlags(flags);
    } else {
        // setMassProps(0) marks the body static; a kinematic body must not carry that flag or Bullet would
        // put it to sleep and stop reading its target pose.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(flags | (body.Type == BodyType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                       : btCollisionObject::CF_STATIC_OBJECT));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    rb.updateInertiaTensor();
    ApplyGravity(body);
    uint32_t c = body.Constraints;
    rb.setLinearFactor(
        btVector3(c & FREEZE_POSITION_X ? 0 : 1, c & FREEZE_POSITION_Y ? 0 : 1, c & FREEZE_POSITION_Z ? 0 : 1));
    rb.setAngularFactor(
        btVector3(c & FREEZE_ROTATION_X ? 0 : 1, c & FREEZE_ROTATION_Y ? 0 : 1, c & FREEZE_ROTATION_Z ? 0 : 1));
    rb.setDamping(DampingOf(body.Drag), DampingOf(body.AngularDrag));
}

bool PhysicsWorld::Impl::ShouldPark(const BodySlot& body) const {
    if (body.Type != BodyType::Kinematic || body.HasSolids) return false;
    for (uint32_t j : body.Joints)
        if (Joints[j].Constraint && Joints[j].Constraint->isEnabled()) return false;
    return true;
}

void PhysicsWorld::Impl::CatchUp(const BodySlot& slot) const {
    if (!slot.Following) return;
    // Slots live in a plain vector and are never const objects; only this accessor's view of them is.
    auto& body = const_cast<BodySlot&>(slot);
    body.Following = false;
    Vec3 position(0.0f);
    Quat rotation = math::Identity();
    Source(body.Owner, position, rotation);
    // The moves it was spared, as one: the owner's pose, reached at rest (the last step left it there).
    if (Finite(position)) body.Target.setOrigin(ToBt(position));
    if (glm::length(rotation) > 0.0f) body.Target.setRotation(ToBt(glm::normalize(rotation)));
    body.ParkedFrom = body.Target;
    body.ParkedStep = StepCount;
}

void PhysicsWorld::Impl::ParkedMoving(BodySlot& body) {
    CatchUp(body);
    if (!body.Parked || body.ParkedStep == StepCount) return;
    // The first move since the last step: the target until now is where the last step left the body,
    // which is what Bullet would hold for a body in its world (and derive the next velocity from).
    body.ParkedFrom = body.Target;
    body.ParkedStep = StepCount;
}

void PhysicsWorld::Impl::UpdateParking(BodySlot& body) {
    if (body.Alive && ShouldPark(body) != body.Parked) ReaddBody(body);
}

void PhysicsWorld::Impl::ReaddBody(BodySlot& body) {
    ++FollowChanges;
    btRigidBody* rb = body.Rigid.get();
    if (rb->getBroadphaseHandle()) World->removeRigidBody(rb);
    if (ShouldPark(body)) {
        if (!body.Parked) {
            // Bullet keeps the world and interpolation transforms of a body out of its world equal.
            body.ParkedFrom = rb->getWorldTransform();
            body.Parked = true;
            body.ParkedStep = StepCount;
        }
        return;
    }
    if (body.Parked) {
        ParkedMoving(body);
        body.Parked = false;
        rb->setWorldTransform(body.ParkedFrom);
        rb->setInterpolationWorldTransform(body.ParkedFrom);
    }
    World->addRigidBody(rb);
    // addRigidBody resets gravity and sleeps statics; restore what this body asked for.
    ApplyGravity(body);
    if (body.Type == BodyType::Kinematic) {
        rb->forceActivationState(DISABLE_DEACTIVATION);
        body.Resting = false;
        KinematicMoved(body);
    } else if (body.Type == BodyType::Dynamic) {
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
    }
}

void PhysicsWorld::Impl::KinematicMoved(BodySlot& body) {
    // A parked body is out of Bullet's world: whether it rests there is decided when it rejoins it
    // (ReaddBody wakes it), so a crowd of animated bones is not walked after every step.
    if (body.Type != BodyType::Kinematic || !body.Rigid || body.Parked) return;
    body.MovedForStep = true;
    if (body.Resting) {
        body.Resting = false;
        body.Rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (!body.Listed) {
        body.Listed = true;
        MovingKinematics.push_back(static_cast<uint32_t>(body.Rigid->getUserIndex()));
    }
}

void PhysicsWorld::Impl::WakeTouchingResting() {
    // Bullet wakes, every step, whatever shares a contact manifold with an awake kinematic body (when
    // it builds islands); a resting one would not. Waking those now, before the step, gives the same
    // activation for the step as if the body had stayed awake.
    int manifolds = Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = Dispatcher->getManifoldByIndexInternal(i);
        auto* o0 = const_cast<btCollisionObject*>(m->getBody0());
        auto* o1 = const_cast<btCollisionObject*>(m->getBody1());
        auto resting = [](const btCollisionObject* o) {
            return o->isKinematicObject() && o->getActivationState() == ISLAND_SLEEPING && o->hasContactResponse();
        };
        if (resting(o0)) o1->activate();
        if (resting(o1)) o0->activate();
    }
}

void PhysicsWorld::Impl::RestStillKinematics() {
    size_t kept = 0;
    for (uint32_t slot : MovingKinematics) {
        BodySlot& body = Bodies[slot];
        if (!body.Alive || body.Type != BodyType::Kinematic) {
            body.Listed = false;
            continue;
        }
        if (body.MovedForStep) {
            // Moved for this step: its velocity came from the move; one still step sets it to rest.
            body.MovedForStep = false;
            MovingKinematics[kept++] = slot;
            continue;
        }
        body.Listed = false;
        body.Resting = true;
        body.Rigid->forceActivationState(ISLAND_SLEEPING);
    }
    MovingKinematics.resize(kept);
}

void PhysicsWorld::Impl::TeleportBody(BodySlot& body, const btTransform& pose) {
    CatchUp(body);  // so that nothing stale overwrites the teleport later
    btRigidBody& rb = *body.Rigid;
    body.Target = pose;
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);  // a teleport implies no velocity for a kinematic body
    if (body.Parked) {
        body.ParkedFrom = pose;
        body.ParkedStep = StepCount;
    }
    KinematicMoved(body);
    if (body.Type == BodyType::Dynamic) rb.activate(true);
    if (rb.getBroadphaseHandle()) World->updateSingleAabb(&rb);
    SyncTriggers(body);
}

void PhysicsWorld::Impl::RefreshAllFilters() {
    for (auto& body : Bodies) {
        if (!body.Alive) continue;
        body.SolidCollideMask = CollideMaskOf(body.SolidLayerBits);
        ReaddBody(body);
    }
    for (uint32_t slot = 0; slot < Colliders.size(); ++slot)
        if (Colliders[slot].Alive) UpdateTriggerObject(slot);
    FiltersDirty = false;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    if (!Finite(gravity)) return;
    _impl->Gravity = gravity;
    _impl->World->setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must fall the new way when they wake.
    for (auto& body : _impl->Bodies)
        if (body.Alive) _impl->ApplyGravity(body);
}

Vec3 PhysicsWorld::GetGravity() const { return _impl->Gravity; }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (LayerBit(layerA) == 0 || LayerBit(layerB) == 0) return;
    auto& m = _impl->LayerMatrix;
    auto set = [&](int row, int col) {
        if (collide) m[size_t(row)] |= LayerBit(col);
        else m[size_t(row)] &= ~LayerBit(col);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    _impl->FiltersDirty = true;
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (LayerBit(layerA) == 0 || LayerBit(layerB) == 0) return false;
    return (_impl->LayerRow(layerA) & LayerBit(layerB)) != 0;
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    Impl& w = *_impl;
    uint32_t slot;
    if (!w.FreeBodies.empty()) {
        slot = w.FreeBodies.back();
        w.FreeBodies.pop_back();
    } else {
        slot = static_cast<uint32_t>(w.Bodies.size());
        w.Bodies.emplace_back();
    }
    BodySlot& body = w.Bodies[slot];
    body.Alive = true;
    body.Type = desc.Type;
    body.Mass = SafeMass(desc.Mass);
    body.UseGravity = desc.UseGravity;
    body.Drag = SafeDrag(desc.Drag);
    body.AngularDrag = SafeDrag(desc.AngularDrag);
    body.Constraints = desc.Constraints;
    body.Colliders.clear();
    body.Joints.clear();
    body.SolidLayerBits = 0;
    body.SolidCollideMask = 0;
    body.HasSolids = false;
    body.Parked = false;
    body.Following = false;
    body.Owner = nullptr;
    body.Compound.reset();
    body.Motion = std::make_unique<MotionState>(w.Bodies, slot);
    Quat rotation = glm::length(desc.Rotation) > 0.0f ? glm::normalize(desc.Rotation) : math::Identity();
    Vec3 position = Finite(desc.Position) ? desc.Position : Vec3(0.0f);
    body.Target = btTransform(ToBt(rotation), ToBt(position));
    btRigidBody::btRigidBodyConstructionInfo info(0, body.Motion.get(), &w.EmptyShape);
    body.Rigid = std::make_unique<btRigidBody>(info);
    body.Rigid->setUserIndex(static_cast<int>(slot));
    body.Rigid->setUserIndex2(KIND_BODY);
    body.Rigid->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    body.Rigid->setWorldTransform(body.Target);
    body.Rigid->setInterpolationWorldTransform(body.Target);
    w.ApplyBodyType(body);
    w.ReaddBody(body);
    ++w.LiveBodies;
    return {slot, body.Generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *_impl;
    BodySlot* body = w.Body(id);
    if (!body) return;
    body->Following = false;  // its owner may be on its way out: the pose is not asked for again
    while (!body->Joints.empty()) w.DestroyJointSlot(body->Joints.back());
    // Take the body out first so that its shape can go without a rebuild per collider.
    if (body->Rigid->getBroadphaseHandle()) w.World->removeRigidBody(body->Rigid.get());
    body->Rigid->setCollisionShape(&w.EmptyShape);
    while (!body->Colliders.empty()) w.DestroyColliderSlot(body->Colliders.back(), false);
    body->Rigid.reset();
    body->Compound.reset();
    body->Motion.reset();
    body->Alive = false;
    w.DynamicsStale = true;
    ++w.FollowChanges;
    body->Generation = body->Generation + 1 == 0 ? 1 : body->Generation + 1;
    w.FreeBodies.push_back(id.Index);
    --w.LiveBodies;
}

bool PhysicsWorld::IsValid(BodyId id) const { return _impl->Body(id) != nullptr; }

void PhysicsWorld::PrefetchBody(BodyId id) const {
    if (id.Index >= _impl->Bodies.size()) return;
    // The slot's first lines: its flags, its target and where it was parked from.
    const BodySlot& slot = _impl->Bodies[id.Index];
    PrefetchBytes(
        &slot, static_cast<size_t>(reinterpret_cast<const char*>(&slot.Mass) - reinterpret_cast<const char*>(&slot)));
}

void PhysicsWorld::SetPoseSource(PoseSource source) { _impl->Source = source; }

uint64_t PhysicsWorld::FollowChanges() const { return _impl->FollowChanges; }

bool PhysicsWorld::FollowOwner(BodyId id, void* owner) {
    BodySlot* body = _impl->Body(id);
    if (!body) return false;
    if (!owner || !_impl->Source) {
        body->Following = false;  // not asked: the owner may be on its way out
        return false;
    }
    if (body->Following) {
        body->Owner = owner;
        return true;
    }
    if (!body->Parked || body->Type != BodyType::Kinematic) return false;
    for (uint32_t c : body->Colliders)
        if (_impl->Colliders[c].TriggerObject) return false;
    body->Following = true;
    body->Owner = owner;
    return true;
}

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? body->Type : BodyType::Static;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    BodySlot* body = _impl->Body(id);
    if (!body || body->Type == type) return;
    btTransform pose = _impl->BodyPose(*body);
    if (body->Rigid->getBroadphaseHandle()) _impl->World->removeRigidBody(body->Rigid.get());
    body->Type = type;
    // The body continues from where it was meant to be, at rest: a kinematic body's velocity is only
    // what its last move implied, and a body landing from a tweened flight must not keep it.
    body->Rigid->setLinearVelocity(btVector3(0, 0, 0));
    body->Rigid->setAngularVelocity(btVector3(0, 0, 0));
    // Written to Bullet's body at once: a body turning dynamic gets its world inertia from this pose.
    body->Rigid->setWorldTransform(pose);
    body->Rigid->setInterpolationWorldTransform(pose);
    body->ParkedFrom = pose;
    body->Target = pose;
    _impl->ApplyBodyType(*body);
    _impl->ReaddBody(*body);
    // Trigger objects carry the body type into the pair filter.
    for (uint32_t c : body->Colliders) _impl->UpdateTriggerObject(c);
    for (uint32_t j : body->Joints) _impl->UpdateJointEnabled(j);
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    SetBodyType(id, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

float PhysicsWorld::GetMass(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? body->Mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodySlot* body = _impl->Body(id);
    if (!body) return;
    body->Mass = SafeMass(mass);
    if (body->Type == BodyType::Dynamic) _impl->ApplyBodyType(*body);
}

Vec3 PhysicsWorld::GetPosition(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? FromBt(_impl->BodyPose(*body).getOrigin()) : Vec3(0.0f);
}

Quat PhysicsWorld::GetRotation(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? FromBt(_impl->BodyPose(*body).getRotation()) : math::Identity();
}

void PhysicsWorld::SetPosition(BodyId id, const Vec3& position) {
    BodySlot* body = _impl->Body(id);
    if (!body || !Finite(position)) return;
    btTransform pose = _impl->BodyPose(*body);
    pose.setOrigin(ToBt(position));
    _impl->TeleportBody(*body, pose);
}

void PhysicsWorld::SetRotation(BodyId id, const Quat& rotation) {
    BodySlot* body = _impl->Body(id);
    if (!body || !(glm::length(rotation) > 0.0f)) return;
    btTransform pose = _impl->BodyPose(*body);
    pose.setRotation(ToBt(glm::normalize(rotation)));
    _impl->TeleportBody(*body, pose);
}

void PhysicsWorld::Impl::MoveTarget(BodySlot& body, const Vec3* position, const Quat* rotation) {
    ParkedMoving(body);
    if (position) body.Target.setOrigin(ToBt(*position));
    if (rotation) body.Target.setRotation(ToBt(glm::normalize(*rotation)));
    KinematicMoved(body);
}

void PhysicsWorld::MovePosition(BodyId id, const Vec3& position) {
    BodySlot* body = _impl->Body(id);
    if (!body || !Finite(position)) return;
    if (body->Type != BodyType::Kinematic) return SetPosition(id, position);
    _impl->MoveTarget(*body, &position, nullptr);
}

void PhysicsWorld::MoveRotation(BodyId id, const Quat& rotation) {
    BodySlot* body = _impl->Body(id);
    if (!body || !(glm::length(rotation) > 0.0f)) return;
    if (body->Type != BodyType::Kinematic) return SetRotation(id, rotation);
    _impl->MoveTarget(*body, nullptr, &rotation);
}

void PhysicsWorld::MovePose(BodyId id, const Vec3* position, const Quat* rotation) {
    BodySlot* body = _impl->Body(id);
    if (!body) return;
    if (body->Type != BodyType::Kinematic) {
        if (position) MovePosition(id, *position);
        if (rotation) MoveRotation(id, *rotation);
        return;
    }
    if (position && !Finite(*position)) position = nullptr;
    if (rotation && !(glm::length(*rotation) > 0.0f)) rotation = nullptr;
    if (position || rotation) _impl->MoveTarget(*body, position, rotation);
}

Vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? FromBt(body->Rigid->getLinearVelocity()) : Vec3(0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const Vec3& velocity) {
    BodySlot* body = _impl->Body(id);
    if (!body || body->Type != BodyType::Dynamic || !Finite(velocity)) return;
    body->Rigid->setLinearVelocity(ToBt(velocity));
    if (glm::dot(velocity, velocity) > 0.0f) body->Rigid->activate(true);
}

Vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? FromBt(body->Rigid->getAngularVelocity()) : Vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& velocity) {
    BodySlot* body = _impl->Body(id);
    if (!body || body->Type != BodyType::Dynamic || !Finite(velocity)) return;
    body->Rigid->setAngularVelocity(ToBt(velocity));
    if (glm::dot(velocity, velocity) > 0.0f) body->Rigid->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, const Vec3& force, ForceMode mode) {
    BodySlot* body = _impl->Body(id);
    if (!body || body->Type != BodyType::Dynamic || !Finite(force)) return;
    btRigidBody& rb = *body->Rigid;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        case ForceMode::Acceleration: rb.applyCentralForce(f * body->Mass); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(f * body->Mass); break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& position, ForceMode mode) {
    BodySlot* body = _impl->Body(id);
    if (!body || body->Type != BodyType::Dynamic || !Finite(force) || !Finite(position)) return;
    btRigidBody& rb = *body->Rigid;
    btVector3 f = ToBt(force);
    btVector3 arm = ToBt(position) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, arm); break;
        case ForceMode::Acceleration: rb.applyForce(f * body->Mass, arm); break;
        case ForceMode::Impulse: rb.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: rb.applyImpulse(f * body->Mass, arm); break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vec3& torque, ForceMode mode) {
    BodySlot* body = _impl->Body(id);
    if (!body || body->Type != BodyType::Dynamic || !Finite(torque)) return;
    btRigidBody& rb = *body->Rigid;
    btVector3 t = ToBt(torque);
    // The mass-free modes mean an angular acceleration or velocity change: scale by the world inertia.
    auto byInertia = [&rb](const btVector3& v) {
        const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
        btScalar det = invInertia.determinant();
        return std::fabs(det) > SIMD_EPSILON ? invInertia.inverse() * v : btVector3(0, 0, 0);
    };
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Acceleration: rb.applyTorque(byInertia(t)); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, const Vec3& center, float radius, float upwardsModifier,
                                     ForceMode mode) {
    BodySlot* body = _impl->Body(id);
    if (!body || body->Type != BodyType::Dynamic || !std::isfinite(force) || !Finite(center)) return;
    if (!std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
    Vec3 at = FromBt(body->Rigid->getCenterOfMassPosition());
    float distance = glm::length(at - center);
    float falloff = 1.0f;
    if (radius > 0.0f) {
        if (distance > radius) return;
        falloff = 1.0f - distance / radius;
    }
    Vec3 away = at - (center - Vec3(0.0f, upwardsModifier, 0.0f));
    float len = glm::length(away);
    Vec3 direction = len > 1e-6f ? away / len : Vec3(0.0f, 1.0f, 0.0f);
    AddForce(id, direction * (force * falloff), mode);
}

void PhysicsWorld::WakeUp(BodyId id) {
    BodySlot* body = _impl->Body(id);
    if (body && body->Type == BodyType::Dynamic) body->Rigid->activate(true);
}

void PhysicsWorld::Sleep(BodyId id) {
    BodySlot* body = _impl->Body(id);
    if (!body || body->Type != BodyType::Dynamic) return;
    body->Rigid->setLinearVelocity(btVector3(0, 0, 0));
    body->Rigid->setAngularVelocity(btVector3(0, 0, 0));
    body->Rigid->setActivationState(ISLAND_SLEEPING);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body && body->Type == BodyType::Dynamic && body->Rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
    BodySlot* body = _impl->Body(id);
    if (!body) return;
    body->Drag = SafeDrag(drag);
    body->Rigid->setDamping(DampingOf(body->Drag), DampingOf(body->AngularDrag));
}

float PhysicsWorld::GetDrag(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? body->Drag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    BodySlot* body = _impl->Body(id);
    if (!body) return;
    body->AngularDrag = SafeDrag(drag);
    body->Rigid->setDamping(DampingOf(body->Drag), DampingOf(body->AngularDrag));
}

float PhysicsWorld::GetAngularDrag(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? body->AngularDrag : 0.0f;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    BodySlot* body = _impl->Body(id);
    if (!body) return;
    body->UseGravity = useGravity;
    _impl->ApplyGravity(*body);
    if (useGravity && body->Type == BodyType::Dynamic) body->Rigid->activate(true);
}

bool PhysicsWorld::GetUseGravity(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body && body->UseGravity;
}

void PhysicsWorld::SetConstraints(BodyId id, uint32_t constraints) {
    BodySlot* body = _impl->Body(id);
    if (!body) return;
    body->Constraints = constraints & (FREEZE_POSITION | FREEZE_ROTATION);
    _impl->ApplyBodyType(*body);
}

uint32_t PhysicsWorld::GetConstraints(BodyId id) const {
    const BodySlot* body = _impl->Body(id);
    return body ? body->Constraints : CONSTRAINT_NONE;
}

size_t PhysicsWorld::BodyCount() const { return _impl->LiveBodies; }
size_t PhysicsWorld::ColliderCount() const { return _impl->LiveColliders; }
size_t PhysicsWorld::TriggerPairCount() const { return _impl->Previous.size(); }

}  // namespace engine
