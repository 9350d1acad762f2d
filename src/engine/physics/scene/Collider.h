#pragma once
// Base of the collider components: a shape on a scene object that the physics world sees.
//
// Home: a collider belongs to the nearest Rigidbody on its own object or its parents whose body exists
// (attachedRigidbody()); without one it is static and gets a static body of its own at its transform.
// It exists in the world while it is enabled and its object is active (OnEnable .. OnDisable) and is
// forgotten on OnDestroy. Sizes are scaled by the object's world scale; the world collider carries the
// object's layer and tag, re-read every physics step, as are isTrigger and the shape fields.
// A collider on a child of its body keeps its offset from the body; a rotation relative to the body
// only counts in quarter turns (boxes swap extents, capsules swap axes).
//
// Trigger rules (delivered by PhysicsSystem after each step, to every component of both objects):
// - Enter and Exit once per pair of colliders. A collider disabled while overlapping (or its object
//   deactivated) gets its Exit on the next step. A collider destroyed while overlapping has its Exits
//   delivered to the other side only, at the destruction flush, while both are still alive. (Destroying
//   just the component disables it at once, so if a physics step runs before the flush, both sides
//   hear the Exit then, as for a disabled collider.)
// - Disabled components hear triggers too (they only miss per-frame hooks); components of inactive or
//   destroy-requested objects do not.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;

class Collider : public Component {
public:
    bool isTrigger = false;  // triggers report overlaps and push nothing

    // Sets isTrigger and applies it now rather than at the next step.
    void SetTrigger(bool trigger);
    // The body this collider moves with; nullptr for a static collider or one not in the world.
    Rigidbody* attachedRigidbody() const { return _attached.Get(); }
    // True while the collider has a shape in the world.
    bool InWorld() const;
    ColliderId Id() const { return _id; }
    // World-space centre of the shape as the world last placed it.
    Vec3 WorldCenter() const;

    // The shape in the object's own frame, before world scale (each collider type says which).
    virtual ColliderGeometry LocalGeometry() const = 0;

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;

    // Read by every step for every collider in the world, so kept on the line after isTrigger (a field
    // of cells is memory-bound): a resting collider's step reads these, its shape fields and nothing more.
    bool _appliedTrigger = false;
    bool _moved = true;              // its transform may have moved (or it was just built) since the last step
    BodyId _ownBody;                 // the static body of a collider without a Rigidbody
    ColliderGeometry _appliedLocal;  // the local shape _applied was derived from
    // Read when it moved: the world handles and the versions the shape was derived from.
    BodyId _homeBody;  // its home's body when the shape was made there: a body made since is another one
    ColliderId _id;
    int64_t _syncedVersion = -1;       // transform Version() at _syncedPos/_syncedRot (own static body)
    int64_t _appliedVersion = -1;      // this transform's Version()
    int64_t _appliedHomeVersion = -1;  // the home body's transform Version() (home on another object)
    // The rest of what the world was last told, so each step pushes only changes.
    ColliderGeometry _applied;
    std::string _appliedTag;
    int _appliedLayer = 0;
    Vec3 _syncedPos{0.0f};
    Quat _syncedRot{1, 0, 0, 0};
    uint64_t _key = 0;  // stable id of this component in trigger pairs; survives re-homing
    bool _registered = false;
    Ref<Rigidbody> _attached;  // home body while in the world
    // Slot in the system's list of colliders in the world, walked every step (-1 while not in the world).
    PhysicsSystem* _liveIn = nullptr;
    int32_t _liveIndex = -1;
};

}  // namespace engine
