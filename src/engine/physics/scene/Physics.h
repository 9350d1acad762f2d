#pragma once
// Scene-level physics queries and settings, on the current engine's PhysicsSystem.
//
// Queries see the world as the last physics step left it (plus colliders made since): a transform moved
// by game code reaches the world at the next step. Trigger colliders are skipped unless includeTriggers
// is set, so zone volumes and bot triggers do not stop rays meant for walls and cells.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/scene/LayerMask.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class Physics {
public:
    // What a ray hit: the collider component, the tag of its object, where and how far.
    struct RaycastHit {
        Collider* collider = nullptr;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};  // unit, out of the surface hit
        float distance = 0.0f;
        std::string tag;

        Rigidbody* rigidbody() const;  // the collider's body; nullptr for a static collider
        Transform* transform() const;  // the collider's object's transform
    };

    static constexpr float MAX_DISTANCE = 1.0e5f;  // "infinite" ray length

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit, bool includeTriggers = false);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = MAX_DISTANCE,
                        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = MAX_DISTANCE,
                        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = MAX_DISTANCE,
                                              uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                              bool includeTriggers = false);
    // Colliders touching the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                                                bool includeTriggers = false);

    // Layer collision matrix (solid contacts and trigger pairs); everything collides by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
};

}  // namespace engine
