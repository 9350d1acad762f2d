#pragma once
// The scene side of physics: owns the PhysicsWorld and keeps it in step with the scene's Rigidbody,
// Collider and CharacterJoint components.
//
// Each physics step (EngineSystem::PhysicsStep, after the OnStep hooks):
//   1. push scene changes: changed body fields, transforms moved by game code (kinematic bodies are
//      swept, dynamic ones teleported, static colliders moved), collider shapes, scale, trigger flag,
//      object layer and tag; joints whose bodies now both exist are made. Transforms tell a MoveLog
//      when they move, so only the moved ones are read: a resting body or collider costs the
//      comparison of its own fields (one or two cache lines), which still catches direct writes.
//   2. one world step of the fixed step length
//   3. dynamic bodies' poses (and kinematic bodies moved with MovePosition) copied to their transforms
//   4. trigger exits, then enters, delivered to every component of both objects (see Collider.h)
// Destroying an object (OnObjectDestroyed, at the engine's destruction flush) delivers the exits of its
// overlapping colliders to the other sides first, then removes its colliders, bodies and joints.
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MoveLog.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Collider;
class Rigidbody;
class CharacterJoint;

// Registers Rigidbody, Collider, BoxCollider, SphereCollider, CapsuleCollider and CharacterJoint with
// their fields (once; later calls do nothing).
void RegisterPhysicsTypes();

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // Adds a PhysicsSystem to the engine unless it has one (and registers the types); returns the
    // engine's. Install before the first frame: a system added while the engine walks its systems is
    // not safe. A component that needs one when none is installed installs it on demand.
    static PhysicsSystem& Install(Engine& engine);
    // The current engine's system, installed on demand.
    static PhysicsSystem& Current();
    // The current engine's system, or nullptr (no engine, or none installed).
    static PhysicsSystem* Find();

    PhysicsWorld& World() { return *_world; }
    const PhysicsWorld& World() const { return *_world; }

    void PhysicsStep(float fixedDtSec) override;
    void OnObjectDestroyed(GameObject& object) override;

    // The collider component that owns a world collider; nullptr when unknown or gone.
    Collider* ColliderOf(ColliderId id) const;
    Collider* ColliderOfKey(uint64_t userData) const;

    // Component plumbing (called from the components' hooks).
    void AddCollider(Collider& collider);
    void DisableCollider(Collider& collider);
    void ForgetCollider(Collider& collider);
    void ApplyTrigger(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);

    // Diagnostics.
    size_t ColliderCount() const { return _colliders.size(); }
    size_t BodyCount() const;
    size_t OverlapCount() const { return _pairs.size(); }

private:
    friend class Collider;                       // leaves the lists from its destructor
    friend class Rigidbody;                      // the same, and keeps _appliedKinematic with SetKinematic
    using Pair = std::pair<uint64_t, uint64_t>;  // collider keys, smaller first

    // The lists of what is in the world, walked every step instead of every registered component.
    // A leaver leaves a hole that the next step closes, so the walk keeps the order of joining.
    void Enlist(Collider& collider);
    void Unlist(Collider& collider);
    void Enlist(Rigidbody& body);
    void Unlist(Rigidbody& body);
    template <class T>
    void Join(std::vector<T*>& list, T& item);
    template <class T>
    void Leave(std::vector<T*>& list, T& item);
    void CloseHoles();

    void PushSceneChanges();
    void PushBody(Rigidbody& body);
    static void OwnerPose(void* owner, Vec3& position, Quat& rotation);  // the world's pose source
    static void MarkSynced(Rigidbody& body);  // the body's last known pose is its transform's, as of now
    // Rigidbody::InWorld without finding the current engine's system: every body here is in this world.
    bool InWorld(const Rigidbody& body) const;
    void PushCollider(Collider& collider, bool tagsMayDiffer, bool checkHome);
    void MakeJoints();
    void PullPoses();
    void Dispatch(const std::vector<TriggerEvent>& events);
    void Deliver(Collider& self, Collider& other, bool enter);
    void DeliverBoth(const Pair& pair, bool enter);

    Rigidbody* FindHome(const Collider& collider) const;
    void Build(Collider& collider);
    void Release(Collider& collider);
    ColliderGeometry WorldGeometry(const Collider& collider, const Rigidbody* home) const;
    void Rehome(std::vector<Collider*> colliders);

    std::unique_ptr<PhysicsWorld> _world;
    uint64_t _nextKey = 1;
    std::unordered_map<uint64_t, Ref<Collider>> _colliders;  // by key
    std::vector<Collider*> _live;                            // colliders with a shape in the world
    std::vector<Rigidbody*> _liveBodies;                     // bodies in the world
    // The listed bodies' and colliders' transforms that moved: only those are read each step; the rest
    // have only their fields compared.
    MoveLog _bodyMoves;
    MoveLog _colliderMoves;
    // The world's FollowChanges() as of the body being pushed (read again after each call that can move it).
    uint64_t _followChanges = 0;
    bool _checkHomes = false;       // a body left the world since the last step: every collider's home is checked
    bool _holes = false;            // a list has a nullptr to close
    uint64_t _tagLayerChanges = 0;  // GameObject::TagLayerChanges() when tags and layers were last compared
    // The bodies whose transforms follow them after this step, with their depths (kept between steps).
    std::vector<std::pair<int, Rigidbody*>> _pullOrder;
    std::vector<Ref<CharacterJoint>> _joints;
    // The joints of _joints, in its order, that have no joint in the world yet (their bodies are missing,
    // say): tried again every step. A joint once made stays made until the world destroys a joint.
    std::vector<Ref<CharacterJoint>> _pendingJoints;
    uint64_t _jointsDestroyedSeen = 0;  // the world's JointsDestroyed() when _pendingJoints was gathered
    std::set<Pair> _pairs;              // collider pairs overlapping as last delivered
    std::vector<TriggerEvent> _events;  // this step's events, copied: delivery may reach the world
};

}  // namespace engine
