#pragma once
// A ball-and-socket joint with swing and twist limits between this object's Rigidbody and
// ConnectedBody: the bones of a ragdoll. Bones stay kinematic (following the animation) until the
// ragdoll is switched on; the joint acts once either side is dynamic.
//
// The world joint is made at the physics step once both bodies exist, anchored at Anchor (in this
// object's frame) with the twist along Axis (this object's frame), and removed on OnDisable. A body
// removed and made again (object switched off and on) gets a fresh joint.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;

class CharacterJoint : public Component {
public:
    Ref<Rigidbody> ConnectedBody;  // usually the parent bone's body
    Vec3 Anchor{0.0f};
    Vec3 Axis{1.0f, 0.0f, 0.0f};
    float SwingLimit1 = 30.0f;  // degrees
    float SwingLimit2 = 30.0f;
    float TwistLimit = 20.0f;
    bool EnableCollision = false;  // collisions between the two linked bodies

    JointId Id() const { return _joint; }
    bool InWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    JointId _joint;
    bool _registered = false;
};

}  // namespace engine
