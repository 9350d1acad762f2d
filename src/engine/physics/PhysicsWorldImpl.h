#pragma once
// Private to the physics module: the Bullet side of PhysicsWorld. Not to be included outside
// src/engine/physics.
//
// Layout in Bullet:
// - Every body is one btRigidBody. Its enabled solid colliders form its shape: the collider's own shape
//   when there is exactly one without an offset, otherwise a compound; an empty shape when none.
// - Every enabled trigger collider is its own btCollisionObject without contact response, placed each
//   step at its body's pose times its local offset. Keeping triggers apart from the body lets one body
//   carry a solid capsule and a trigger sphere.
// - Bullet's group/mask filter is replaced by OverlapFilter (same body never pairs, solid pairs need a
//   dynamic side, static-static never pairs, layers must collide). This is what lets kinematic and
//   static objects meet triggers, which Bullet's default static/kinematic filter group would drop.
// - Trigger overlaps are read from the dispatcher's contact manifolds after each step.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {
namespace physics_detail {

// Which of our tables a Bullet collision object belongs to (stored in its user index 2).
constexpr int KIND_BODY = 1;
constexpr int KIND_TRIGGER = 2;

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct BodySlot;

// Bullet's window on a body's pose, which lives in the body's slot (BodySlot::Target): Bullet reads a
// kinematic body's target there at the start of each step and derives its velocity from the move, and
// writes a dynamic body's pose there after each step. Kept in the slot, with the rest of what a move
// touches, a crowd of kinematic bones moves without reaching into objects that lie apart on the heap.
class MotionState final : public btMotionState {
public:
    MotionState(std::vector<BodySlot>& bodies, uint32_t slot) : _bodies(bodies), _slot(slot) {}
    void getWorldTransform(btTransform& out) const override;
    void setWorldTransform(const btTransform& in) override;

private:
    std::vector<BodySlot>& _bodies;  // the world's slots: they move when the table grows, the index stays
    uint32_t _slot;
};

struct BodySlot {
    // What moving a kinematic body touches comes first.
    uint32_t Generation = 1;
    bool Alive = false;
    BodyType Type = BodyType::Dynamic;
    // Kinematic bodies rest (sleep in Bullet) once a step passes without a move, so that a field of
    // cells costs nothing per step but for the cells that move. See Impl::KinematicMoved.
    bool Resting = false;
    bool MovedForStep = false;  // moved (or woken) since the last step
    bool Listed = false;        // its slot is in Impl::MovingKinematics
    // Parked: kept out of Bullet's world (see Impl::ShouldPark). Its Bullet pose is that of the last
    // step boundary as of step ParkedStep; Impl::ParkedMoving keeps it so across moves.
    bool Parked = false;
    // Following: parked, with no trigger, and its pose kept by Owner until Impl::CatchUp asks for it
    // (see PhysicsWorld::FollowOwner). Target and ParkedFrom are stale meanwhile.
    bool Following = false;
    uint64_t ParkedStep = 0;
    void* Owner = nullptr;
    btTransform Target = btTransform::getIdentity();  // a kinematic body's target; see MotionState
    // While parked, what Bullet would hold as the body's world (and interpolation) transform; it is
    // written into Rigid when the body rejoins the world. See Impl::RigidPose.
    btTransform ParkedFrom = btTransform::getIdentity();
    float Mass = 1.0f;
    bool UseGravity = true;
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    uint32_t Constraints = CONSTRAINT_NONE;
    std::unique_ptr<MotionState> Motion;
    std::unique_ptr<btCompoundShape> Compound;  // made on first need
    std::unique_ptr<btRigidBody> Rigid;
    std::vector<uint32_t> Colliders;  // collider slots attached, in creation order
    std::vector<uint32_t> Joints;     // joint slots touching this body
    uint32_t SolidLayerBits = 0;      // union of the enabled solid colliders' layer bits
    uint32_t SolidCollideMask = 0;    // layers any of those collide with
    bool HasSolids = false;
};

inline void MotionState::getWorldTransform(btTransform& out) const { out = _bodies[_slot].Target; }
inline void MotionState::setWorldTransform(const btTransform& in) { _bodies[_slot].Target = in; }

struct ColliderSlot {
    uint32_t Generation = 1;
    bool Alive = false;
    uint32_t Body = 0;
    ColliderGeometry Geometry;
    bool Enabled = true;
    bool IsTrigger = false;
    std::string Tag;
    int Layer = 0;
    uint64_t UserData = 0;
    void* UserPointer = nullptr;
    std::unique_ptr<btCollisionShape> Shape;  // user index = collider slot
    btTransform Local = btTransform::getIdentity();
    std::unique_ptr<btCollisionObject> TriggerObject;  // present while an enabled trigger
};

struct JointSlot {
    uint32_t Generation = 1;
    bool Alive = false;
    uint32_t BodyA = 0;
    uint32_t BodyB = 0;
    bool UserEnabled = true;  // what the game asked; the joint only runs while one side is dynamic
    bool EnableCollision = false;
    // In Bullet's world only while one side is dynamic: Bullet walks every constraint of its world per
    // simulation island each step, so the idle joints of animated ragdolls would make a crowd of bots
    // cost the square of its size. Between two non-dynamic bodies nothing collides anyway.
    bool InWorld = false;
    std::unique_ptr<btTypedConstraint> Constraint;
};

// A trigger pair by handle keys (generation and slot), so a recycled slot never continues an old pair.
struct PairKey {
    uint64_t Trigger = 0;
    uint64_t Other = 0;
    // clang-tidy 14 reads the defaulted comparison as a literal 0 (modernize-use-nullptr).
    friend auto operator<=>(const PairKey&, const PairKey&) = default;  // NOLINT(modernize-use-nullptr)
};

// What a collider destroyed since the last step still reports in its Exit events.
struct Grave {
    uint64_t Key = 0;
    uint64_t UserData = 0;
    void* UserPointer = nullptr;
};

// Bullet's world, but for what a big field of resting cells makes it walk for nothing:
// - the bounds of awake objects are updated, in the world's order, from the awake bodies and the trigger
//   objects instead of a walk over every object; a body without solid colliders (a character's body that
//   only carries triggers) keeps the bounds it joined the tree with: nothing pairs with it
//   (OverlapFilter) and queries find no collider on it;
// - the velocities of kinematic bodies are derived for the awake ones in Impl::MovingKinematics, not by
//   a walk over every object of the world (each body's velocity depends on that body alone);
// - the step's passes over every non-static body (gravity, prediction, integration, activation, motion
//   states, forces), which do nothing for a kinematic body at rest, run over the others only. Each body's
//   pass depends on that body alone (there is no continuous collision), so leaving some out changes
//   nothing for the rest.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(const PhysicsWorld::Impl& impl, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), _impl(impl) {}
    void updateAabbs() override;
    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    const PhysicsWorld::Impl& _impl;
    btAlignedObjectArray<btRigidBody*> _allNonStatic;        // Bullet's list, put back after each step
    std::vector<std::pair<int, btCollisionObject*>> _awake;  // updateAabbs' objects by their world index
    std::vector<uint32_t> _awakeKinematics;                  // stepSimulation's moving kinematic slots
};

class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const PhysicsWorld::Impl& impl) : _impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const PhysicsWorld::Impl& _impl;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bullet's parts, in construction order.
    std::unique_ptr<btDefaultCollisionConfiguration> Config;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    std::unique_ptr<btDbvtBroadphase> Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
    std::unique_ptr<physics_detail::DynamicsWorld> World;
    std::unique_ptr<physics_detail::OverlapFilter> Filter;
    btEmptyShape EmptyShape;  // the shape of a body without solid colliders

    std::vector<physics_detail::BodySlot> Bodies;
    std::vector<uint32_t> FreeBodies;
    std::vector<physics_detail::ColliderSlot> Colliders;
    std::vector<uint32_t> FreeColliders;
    std::vector<physics_detail::JointSlot> Joints;
    std::vector<uint32_t> FreeJoints;
    size_t LiveBodies = 0;
    size_t LiveColliders = 0;

    Vec3 Gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, LAYER_COUNT> LayerMatrix{};  // row per layer: bits of layers it collides with
    bool FiltersDirty = false;                        // the matrix changed since the last step

    // Trigger bookkeeping, reused every step so that stepping does not allocate once warmed up.
    std::vector<physics_detail::PairKey> Previous;
    std::vector<physics_detail::PairKey> Current;
    std::vector<TriggerEvent> Enters;
    std::vector<TriggerEvent> Events;
    std::vector<physics_detail::Grave> Graves;
    // Body slots of kinematic bodies that are not resting: every kinematic body awake in Bullet's world is
    // here (and parked ones, which are not in it). See DynamicsWorld::saveKinematicState.
    std::vector<uint32_t> MovingKinematics;
    // Collider slots that have a trigger object: a field of solid cells need not be walked to place them.
    std::vector<uint32_t> TriggerSlots;
    // Slots of the live dynamic bodies in slot order, so that a step walks them and the moving kinematic
    // bodies instead of every body of a field (see DynamicSlots).
    mutable std::vector<uint32_t> Dynamics;
    mutable bool DynamicsStale = true;
    // Moves whenever FollowOwner's answer for some body may change: a body parked or back in the world,
    // a type change, a trigger object made or gone, a collider or body made or destroyed.
    uint64_t FollowChanges = 0;  // a body came, went or changed type since Dynamics was gathered
    uint64_t StepCount = 0;
    PhysicsWorld::PoseSource Source = nullptr;
    uint64_t JointsDestroyed = 0;

    // Lookups; null for stale handles.
    physics_detail::BodySlot* Body(BodyId id);
    const physics_detail::BodySlot* Body(BodyId id) const;
    physics_detail::ColliderSlot* Collider(ColliderId id);
    const physics_detail::ColliderSlot* Collider(ColliderId id) const;
    ColliderId ColliderHandle(uint32_t slot) const;
    BodyId BodyHandle(uint32_t slot) const;

    uint32_t LayerRow(int layer) const { return LayerMatrix[static_cast<size_t>(layer)]; }
    uint32_t CollideMaskOf(uint32_t layerBits) const;

    // Body plumbing.
    btTransform BodyPose(const physics_detail::BodySlot& body) const;  // target pose for kinematic
    // Bullet's world transform of the body, parked or not.
    const btTransform& RigidPose(const physics_detail::BodySlot& body) const {
        if (body.Following) CatchUp(body);
        return body.Parked ? body.ParkedFrom : body.Rigid->getWorldTransform();
    }
    // A following body's pose from its owner, before anything reads or changes it. Const because every
    // pose accessor calls it; it writes only the slot's pose fields.
    void CatchUp(const physics_detail::BodySlot& body) const;
    void ApplyBodyType(physics_detail::BodySlot& body);  // flags, mass, activation; body out of world
    const std::vector<uint32_t>& DynamicSlots() const;   // Dynamics, gathered again when stale
    void ReaddBody(physics_detail::BodySlot& body);      // re-runs the pair filter for the body
    void RebuildBodyShape(uint32_t bodySlot);            // after its solid colliders changed
    void TeleportBody(physics_detail::BodySlot& body, const btTransform& pose);
    void SyncTriggers(const physics_detail::BodySlot& body);
    void SyncMovingTriggers();  // trigger objects of moving bodies to their bodies' poses
    void ApplyGravity(physics_detail::BodySlot& body);
    void DestroyColliderSlot(uint32_t slot, bool rebuildBody);
    void DestroyJointSlot(uint32_t slot);
    void UpdateJointEnabled(uint32_t slot);
    void RefreshAllFilters();
    // Kinematic resting. A kinematic body that was not moved for a step has the velocity of a still
    // body from then on, so Bullet may stop re-reading its pose and re-bounding it: it is put to sleep.
    // Any move wakes it for the next step. An awake kinematic body keeps whatever touches it awake;
    // WakeTouchingResting keeps that true of resting ones, so nothing else behaves differently.
    void KinematicMoved(physics_detail::BodySlot& body);
    // A kinematic body without solid colliders and without a working joint (an animated ragdoll bone)
    // touches nothing: it stays out of Bullet's world, so it costs nothing per step, until it gets a
    // solid, a working joint or becomes dynamic. Its pose is still kept (triggers and queries use it).
    bool ShouldPark(const physics_detail::BodySlot& body) const;
    void ParkedMoving(physics_detail::BodySlot& body);  // before a parked body's target changes
    // A kinematic body's new target (either part may be left out), with its parking and resting kept.
    void MoveTarget(physics_detail::BodySlot& body, const Vec3* position, const Quat* rotation);
    void UpdateParking(physics_detail::BodySlot& body);  // after its joints' state changed
    void WakeTouchingResting();
    void RestStillKinematics();

    // Collider plumbing.
    std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry, uint32_t colliderSlot) const;
    void UpdateTriggerObject(uint32_t colliderSlot);  // creates, removes or re-adds its trigger object
    WorldShape ColliderWorldShape(const physics_detail::ColliderSlot& collider) const;

    // Trigger pass.
    void CollectOverlaps();
    void DiffOverlaps();
    int ColliderOfContact(const btCollisionObject* object, int childIndex) const;  // slot or -1
    TriggerSide SideOf(uint64_t key) const;
};

}  // namespace engine
