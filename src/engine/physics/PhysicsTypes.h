#pragma once
// The physics layer's vocabulary: handles, descriptors, query results and trigger events.
//
// Everything here is plain data; no Bullet type appears in this header or in PhysicsWorld.h.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A small generation handle. Index names a slot in the world; Generation changes every time the slot is
// reused, so a handle kept past its object's destruction is detected (PhysicsWorld::IsValid) instead of
// reaching a recycled object. A default-constructed handle is null.
template <class TagT>
struct PhysicsHandle {
    static constexpr uint32_t INVALID_INDEX = 0xFFFFFFFFu;
    uint32_t Index = INVALID_INDEX;
    uint32_t Generation = 0;

    bool IsNull() const { return Index == INVALID_INDEX; }
    // One number per handle, unique for the world's lifetime (usable as a map key).
    uint64_t Key() const { return (uint64_t(Generation) << 32) | Index; }
    friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
};

using BodyId = PhysicsHandle<struct BodyHandleTag>;
using ColliderId = PhysicsHandle<struct ColliderHandleTag>;
using JointId = PhysicsHandle<struct JointHandleTag>;

constexpr int LAYER_COUNT = 32;
constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
inline constexpr uint32_t LayerBit(int layer) { return (layer >= 0 && layer < LAYER_COUNT) ? (1u << layer) : 0u; }

// Static bodies never move by simulation; kinematic bodies are moved by the game and push dynamic ones;
// dynamic bodies are simulated.
enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

// Force and Acceleration act over the next step; Impulse and VelocityChange change the velocity at
// once. Acceleration and VelocityChange ignore the body's mass.
enum class ForceMode : uint8_t { Force, Impulse, Acceleration, VelocityChange };

// Freeze flags for a dynamic body's motion along or about world axes.
enum BodyConstraints : uint32_t {
    CONSTRAINT_NONE = 0,
    FREEZE_POSITION_X = 1u << 0,
    FREEZE_POSITION_Y = 1u << 1,
    FREEZE_POSITION_Z = 1u << 2,
    FREEZE_ROTATION_X = 1u << 3,
    FREEZE_ROTATION_Y = 1u << 4,
    FREEZE_ROTATION_Z = 1u << 5,
    FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
    FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
};

struct BodyDesc {
    BodyType Type = BodyType::Dynamic;
    float Mass = 1.0f;  // kg; kept for kinematic and static bodies too, used when they turn dynamic
    Vec3 Position{0.0f};
    Quat Rotation = math::Identity();
    bool UseGravity = true;
    float Drag = 0.0f;          // velocity decays as exp(-Drag * t)
    float AngularDrag = 0.05f;  // angular velocity decays as exp(-AngularDrag * t)
    uint32_t Constraints = CONSTRAINT_NONE;
};

enum class ColliderShape : uint8_t { Box, Sphere, Capsule };
enum class Axis : uint8_t { X, Y, Z };

// Shape and placement of a collider in its body's local frame.
struct ColliderGeometry {
    ColliderShape Shape = ColliderShape::Box;
    Vec3 Center{0.0f};
    Vec3 Size{1.0f};           // box: full extents
    float Radius = 0.5f;       // sphere and capsule
    float Height = 2.0f;       // capsule: total height including both caps
    Axis Direction = Axis::Y;  // capsule: the axis its height runs along

    // Inline: the physics step asks every collider for its geometry each step.
    static ColliderGeometry Box(const Vec3& center, const Vec3& size) {
        ColliderGeometry g;
        g.Shape = ColliderShape::Box;
        g.Center = center;
        g.Size = size;
        return g;
    }
    static ColliderGeometry Sphere(const Vec3& center, float radius) {
        ColliderGeometry g;
        g.Shape = ColliderShape::Sphere;
        g.Center = center;
        g.Radius = radius;
        return g;
    }
    static ColliderGeometry Capsule(const Vec3& center, float radius, float height, Axis direction = Axis::Y) {
        ColliderGeometry g;
        g.Shape = ColliderShape::Capsule;
        g.Center = center;
        g.Radius = radius;
        g.Height = height;
        g.Direction = direction;
        return g;
    }
};

struct ColliderDesc {
    ColliderGeometry Geometry;
    bool Enabled = true;
    bool IsTrigger = false;  // triggers report overlaps and never push anything
    std::string Tag;
    int Layer = 0;                // 0..31; out-of-range values are clamped to 0
    uint64_t UserData = 0;        // for the owning component (an index, a handle key)
    void* UserPointer = nullptr;  // for the owning component; never dereferenced here
};

struct RaycastHit {
    ColliderId Collider;
    BodyId Body;
    std::string Tag;
    Vec3 Point{0.0f};
    Vec3 Normal{0.0f};  // unit, pointing out of the surface that was hit
    float Distance = 0.0f;
    uint64_t UserData = 0;
    void* UserPointer = nullptr;
};

enum class TriggerEventType : uint8_t { Enter, Exit };

// One side of a trigger pair as it was when the event was made. The ids of a collider destroyed since
// the previous step are stale (IsValid is false) but its user data is still reported so that the
// surviving side can be told which object left.
struct TriggerSide {
    ColliderId Collider;
    uint64_t UserData = 0;
    void* UserPointer = nullptr;
};

// Trigger is a trigger collider; Other is the collider that entered or left it (which may itself be a
// trigger). Deliver the event to the owners of both sides.
struct TriggerEvent {
    TriggerEventType Type = TriggerEventType::Enter;
    TriggerSide Trigger;
    TriggerSide Other;
};

enum class JointType : uint8_t { ConeTwist, Hinge };

// A joint between two bodies, placed in world space from the bodies' current poses.
struct JointDesc {
    JointType Type = JointType::ConeTwist;
    BodyId BodyA;
    BodyId BodyB;
    Vec3 Anchor{0.0f};            // world pivot
    Vec3 Axis{1.0f, 0.0f, 0.0f};  // cone-twist: twist axis; hinge: hinge axis (world)
    float SwingLimit1Deg = 30.0f;
    float SwingLimit2Deg = 30.0f;
    float TwistLimitDeg = 20.0f;
    float HingeLowDeg = -45.0f;
    float HingeHighDeg = 45.0f;
    bool EnableCollision = false;  // collisions between the two linked bodies
    bool Enabled = true;
};

}  // namespace engine
