#pragma once
// A standalone rigid-body world on Bullet: bodies, colliders, trigger events, queries and joints.
//
// Scene components wrap it: a Rigidbody component owns a BodyId, each collider component a ColliderId
// whose UserData/UserPointer names the component; after each Step the scene delivers the returned
// TriggerEvents to the components of both sides.
//
// Rules this world keeps:
// - Step(dt) runs exactly one simulation step of dt. Trigger events come from comparing the pairs that
//   overlap after this step with those after the previous one, so each pair gets one Enter and one Exit.
// - Trigger pairs meet for every combination of body types except static-static (two static bodies do
//   not move relative to each other). Pairs of two triggers are reported too.
// - Disabling a collider, making it solid, or destroying it (or its body) while it overlaps delivers an
//   Exit on the next Step. For a destroyed collider the Exit carries its stale id and its user data.
// - A kinematic body moved with MovePosition/MoveRotation reaches the target during the next Step, with
//   the velocity that motion implies, so contacts push and trigger pairs see the motion. SetPosition and
//   SetRotation teleport at once (queries see the new pose immediately).
// - Queries test the exact shapes; a ray that starts inside a collider does not report that collider,
//   so a ray reflected off a surface does not hit the surface it starts on.
// - Layer matrix: solid contacts and trigger pairs happen only between colliders on layers that collide.
//   A body's solid colliders share one contact filter, the union of their layers.
// - Stale handles are ignored: getters return defaults, setters do nothing.
// - A body's centre of mass is its origin.
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World settings.
    void SetGravity(const Vec3& gravity);
    Vec3 GetGravity() const;
    // Symmetric layer collision matrix; all layers collide by default. Takes effect at the next Step.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    // Bodies.
    BodyId CreateBody(const BodyDesc& desc);
    void DestroyBody(BodyId body);  // also destroys its colliders and joints
    bool IsValid(BodyId body) const;
    BodyType GetBodyType(BodyId body) const;
    void SetBodyType(BodyId body, BodyType type);  // keeps the pose, leaves the body at rest
    bool IsKinematic(BodyId body) const { return GetBodyType(body) == BodyType::Kinematic; }
    void SetKinematic(BodyId body, bool kinematic);  // switches between kinematic and dynamic
    float GetMass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    Vec3 GetPosition(BodyId body) const;  // for a kinematic body, the target of its last move
    Quat GetRotation(BodyId body) const;
    void SetPosition(BodyId body, const Vec3& position);   // teleport
    void SetRotation(BodyId body, const Quat& rotation);   // teleport
    void MovePosition(BodyId body, const Vec3& position);  // kinematic: swept over the next step
    void MoveRotation(BodyId body, const Quat& rotation);
    // MovePosition then MoveRotation, for whichever is given: one lookup for a crowd of animated bones.
    void MovePose(BodyId body, const Vec3* position, const Quat* rotation);
    Vec3 GetLinearVelocity(BodyId body) const;
    void SetLinearVelocity(BodyId body, const Vec3& velocity);  // dynamic bodies only
    Vec3 GetAngularVelocity(BodyId body) const;                 // radians per second
    void SetAngularVelocity(BodyId body, const Vec3& velocity);
    void AddForce(BodyId body, const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId body, const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `center` with `force` scaled by 1 - distance / radius (no push beyond the
    // radius; radius 0 means no falloff). upwardsModifier lowers the apparent centre by that many units,
    // so the push lifts the body. Distance and direction are taken from the body's centre of mass.
    void AddExplosionForce(BodyId body, float force, const Vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void WakeUp(BodyId body);
    void Sleep(BodyId body);
    bool IsSleeping(BodyId body) const;
    void SetDrag(BodyId body, float drag);
    float GetDrag(BodyId body) const;
    void SetAngularDrag(BodyId body, float drag);
    float GetAngularDrag(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    bool GetUseGravity(BodyId body) const;
    void SetConstraints(BodyId body, uint32_t constraints);  // BodyConstraints flags
    uint32_t GetConstraints(BodyId body) const;

    // Colliders. A body may carry several; its solid ones form one compound shape.
    ColliderId CreateCollider(BodyId body, const ColliderDesc& desc);  // null id for a stale body
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    BodyId GetColliderBody(ColliderId collider) const;
    void SetColliderEnabled(ColliderId collider, bool enabled);
    bool IsColliderEnabled(ColliderId collider) const;
    void SetTrigger(ColliderId collider, bool isTrigger);
    bool IsTrigger(ColliderId collider) const;
    void SetColliderGeometry(ColliderId collider, const ColliderGeometry& geometry);
    ColliderGeometry GetColliderGeometry(ColliderId collider) const;
    void SetColliderTag(ColliderId collider, const std::string& tag);
    const std::string& GetColliderTag(ColliderId collider) const;  // empty for a stale id
    void SetColliderLayer(ColliderId collider, int layer);
    int GetColliderLayer(ColliderId collider) const;
    void SetColliderUserData(ColliderId collider, uint64_t userData, void* userPointer = nullptr);
    uint64_t GetColliderUserData(ColliderId collider) const;
    void* GetColliderUserPointer(ColliderId collider) const;
    Vec3 GetColliderWorldCenter(ColliderId collider) const;

    // Joints (ragdolls): bones stay kinematic until made dynamic; the joint acts once one side is dynamic.
    JointId CreateJoint(const JointDesc& desc);  // null id when either body is stale or both are the same
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;
    void SetJointEnabled(JointId joint, bool enabled);
    bool IsJointEnabled(JointId joint) const;
    // How many joints the world has destroyed so far (by DestroyJoint, or with one of their bodies): a
    // joint handle that was valid stays valid while this does not move.
    uint64_t JointsDestroyed() const;
    // Asks for the cache lines a move of this body will touch (a walk over many bodies asks ahead).
    void PrefetchBody(BodyId body) const;

    // A parked body (kinematic, no solid, no working joint) with no trigger either touches nothing, so
    // its pose can stay with its owner: FollowOwner(body, owner) stops the world keeping it, and the
    // world asks the pose source for the owner's pose the first time anything needs the body's pose
    // again (a query, a move, a type change, a collider, a joint, rejoining the world). The body takes
    // that pose as a teleport: it rejoins the world at rest there. Returns false, and changes nothing,
    // for any other body or without a source; a null owner ends it without asking (the owner may be
    // going), leaving the pose the world last had.
    using PoseSource = void (*)(void* owner, Vec3& position, Quat& rotation);
    void SetPoseSource(PoseSource source);  // once, before any body follows its owner
    bool FollowOwner(BodyId body, void* owner);
    // Moves whenever FollowOwner's answer for any body may have changed: a caller that was refused can
    // skip asking again while this stays.
    uint64_t FollowChanges() const;

    // Runs one simulation step of dtSec and returns this step's trigger events (exits first, then
    // enters), valid until the next Step. A non-positive or non-finite dt runs nothing and returns none.
    const std::vector<TriggerEvent>& Step(float dtSec);
    const std::vector<TriggerEvent>& LastEvents() const;

    // Queries. Directions need not be unit length; a zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      uint32_t layerMask = ALL_LAYERS, bool includeTriggers = false) const;
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask = ALL_LAYERS, bool includeTriggers = false) const;
    std::vector<ColliderId> SphereOverlap(const Vec3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                                          bool includeTriggers = false) const;
    // Same, reusing the caller's vector (cleared first); returns the count.
    size_t SphereOverlap(const Vec3& center, float radius, uint32_t layerMask, bool includeTriggers,
                         std::vector<ColliderId>& out) const;

    // Diagnostics.
    size_t BodyCount() const;
    size_t ColliderCount() const;
    size_t TriggerPairCount() const;  // pairs overlapping after the last step

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
