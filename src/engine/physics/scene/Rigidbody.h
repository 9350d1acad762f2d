#pragma once
// A simulated body on a scene object. Colliders on this object and its children (down to the next
// Rigidbody) form its shape.
//
// The body exists while the object is active (OnEnable .. OnDisable), created at the transform's pose.
// Every physics step, before the simulation: a changed field (Mass, IsKinematic, ...) is applied, and a
// transform moved by game code is pushed into the body (a kinematic body is swept there over the step,
// a dynamic one is teleported). After the simulation the transform of a dynamic body follows the body,
// as does a kinematic body's after MovePosition / MoveRotation.
// Calls made while the body does not exist do nothing (getters return zero).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    float Mass = 1.0f;  // kg
    bool IsKinematic = false;
    bool UseGravity = true;
    float Drag = 0.0f;                       // velocity decays as exp(-Drag * t)
    float AngularDrag = 0.05f;               // angular velocity decays as exp(-AngularDrag * t)
    uint32_t Constraints = CONSTRAINT_NONE;  // BodyConstraints flags

    // Setters apply at once; writing the fields directly applies at the next step.
    void SetKinematic(bool kinematic);
    void SetMass(float mass);
    void SetUseGravity(bool useGravity);
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    void SetConstraints(uint32_t constraints);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);  // dynamic bodies only
    Vec3 angularVelocity() const;            // radians per second
    void SetAngularVelocity(const Vec3& velocity);
    // The body's pose (a kinematic body's move target once moved).
    Vec3 position() const;
    Quat rotation() const;

    // Kinematic: swept to the target over the next step (contacts and triggers see the motion).
    // Dynamic: a teleport. Either way the transform follows after the step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, scaled by 1 - distance / radius; upwardsModifier lowers the apparent
    // centre so that the push also lifts.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    BodyId Body() const { return _body; }
    bool InWorld() const;

    ~Rigidbody() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    PhysicsWorld* WorldIfAny() const;

    // Next to the public fields, on one line: a resting body's step compares these and reads nothing else.
    bool _moved = true;           // its transform may have moved (or it was just made) since the last step
    bool _movedPosition = false;  // MovePosition since the last step: the body's target wins
    bool _movedRotation = false;
    // Field values last applied, so a direct field write is noticed at the next step.
    bool _appliedKinematic = false;
    float _appliedMass = 1.0f;
    bool _appliedUseGravity = true;
    float _appliedDrag = 0.0f;
    float _appliedAngularDrag = 0.05f;
    uint32_t _appliedConstraints = CONSTRAINT_NONE;
    // The world's FollowChanges() when it last refused to let this body follow its owner (max: not
    // refused since the body was made).
    uint64_t _followRefusedAt = UINT64_MAX;
    BodyId _body;
    // Slot in the system's list of bodies in the world, walked every step (-1 while not in the world).
    PhysicsSystem* _liveIn = nullptr;
    int32_t _liveIndex = -1;
    // The transform pose last written to or read from the body: a difference means game code moved it.
    Vec3 _syncedPos{0.0f};
    Quat _syncedRot{1, 0, 0, 0};
    int64_t _syncedVersion = -1;  // the transform's Version() when _syncedPos/_syncedRot were read
};

}  // namespace engine
