// Registration of the physics components and their template fields.
#include "engine/assets/Fields.h"
#include "engine/physics/scene/BoxCollider.h"
#include "engine/physics/scene/CapsuleCollider.h"
#include "engine/physics/scene/CharacterJoint.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/physics/scene/SphereCollider.h"

namespace engine {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The strings are the spellings templates use; renaming one breaks the templates that
// contain it.
const std::vector<std::pair<std::string, ForceMode>>& EnumNames<ForceMode>::Values() {
    static const std::vector<std::pair<std::string, ForceMode>> values{{"Force", ForceMode::Force},
                                                                       {"Impulse", ForceMode::Impulse},
                                                                       {"Acceleration", ForceMode::Acceleration},
                                                                       {"VelocityChange", ForceMode::VelocityChange}};
    return values;
}

// Lets a field of the enum type Axis, such as the capsule's Direction, be written as "X", "Y" or
// "Z".
const std::vector<std::pair<std::string, Axis>>& EnumNames<Axis>::Values() {
    static const std::vector<std::pair<std::string, Axis>> values{{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}};
    return values;
}

// Binds the names used in templates to the members and methods of each physics component. A new
// public field stays out of reach of templates until it is listed here.
void RegisterPhysicsTypes() {
    // Once: registering again would replace the Collider entry that the shapes name as their base.
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call would return at once.
    done = true;
    Register<Rigidbody>("Rigidbody")
        .Field("Mass", &Rigidbody::Mass)
        .Field("IsKinematic", &Rigidbody::IsKinematic)
        .Field("UseGravity", &Rigidbody::UseGravity)
        .Field("Drag", &Rigidbody::Drag)
        .Field("AngularDrag", &Rigidbody::AngularDrag)
        .Field("Constraints", &Rigidbody::Constraints)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("SetKinematic", &Rigidbody::SetKinematic);
    // Comes before the three shapes that name it as Base, and holds the trigger entries so that
    // they are listed once. Writing the field takes effect at the next physics step, whereas the
    // method applies it at once.
    Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger).Method("SetTrigger", &Collider::SetTrigger);
    // Center and Size are bound straight to the members; the physics step re-reads them, so no
    // setter is needed.
    Register<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("Center", &BoxCollider::Center)
        .Field("Size", &BoxCollider::Size);
    Register<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("Center", &SphereCollider::Center)
        .Field("Radius", &SphereCollider::Radius);
    // Height is the total with both caps, so a value under twice the Radius leaves no straight
    // part.
    Register<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("Center", &CapsuleCollider::Center)
        .Field("Radius", &CapsuleCollider::Radius)
        .Field("Height", &CapsuleCollider::Height)
        .Field("Direction", &CapsuleCollider::Direction);
    // The Axis field here is a Vec3 giving the twist direction, not the Axis enum, so the X, Y and
    // Z names do not apply to it. The three limits are in degrees.
    Register<CharacterJoint>("CharacterJoint")
        .Field("ConnectedBody", &CharacterJoint::ConnectedBody)
        .Field("Anchor", &CharacterJoint::Anchor)
        .Field("Axis", &CharacterJoint::Axis)
        .Field("SwingLimit1", &CharacterJoint::SwingLimit1)
        .Field("SwingLimit2", &CharacterJoint::SwingLimit2)
        .Field("TwistLimit", &CharacterJoint::TwistLimit)
        .Field("EnableCollision", &CharacterJoint::EnableCollision);
}

}  // namespace engine
