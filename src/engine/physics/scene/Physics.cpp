/*
 * Answers scene queries by asking the physics world and translating its results back into collider
 * components. Ray hits come back through the key in UserData, overlaps through the collider id,
 * and results whose component cannot be found are dropped. Queries look the system up with Find
 * and return an empty or default answer when there is none, while the setters go through Current.
 */
#include "engine/physics/scene/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsSystem.h"

namespace engine {

namespace {

// Writes to the output only once the component is found, so a false return leaves it untouched.
bool Fill(const PhysicsSystem& system, const engine::RaycastHit& from, Physics::RaycastHit& to) {
    Collider* c = system.ColliderOfKey(from.UserData);
    if (!c) return false;
    to.collider = c;
    to.point = from.Point;
    to.normal = from.Normal;
    to.distance = from.Distance;
    // The object's tag now, not the one the world last heard of.
    to.tag = c->gameObject().tag();
    return true;
}

// Caps the ray length, so an infinite maxDistance reaches the world as the finite MAX_DISTANCE.
float Reach(float maxDistance) { return std::min(maxDistance, Physics::MAX_DISTANCE); }

}  // namespace

Rigidbody* Physics::RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* Physics::RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// Returns the first hit that still has a component, which is the nearest one because the world's
// list is taken in order of distance. The hit is reset up front, so a miss or an absent system
// never leaves an earlier result in it.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                      bool includeTriggers) {
    hit = RaycastHit{};
    PhysicsSystem* s = PhysicsSystem::Find();
    if (!s) return false;
    // All hits rather than the nearest: a collider whose component is gone must not hide the one behind.
    for (const engine::RaycastHit& h :
         s->World().RaycastAll(origin, direction, Reach(maxDistance), layerMask, includeTriggers))
        if (Fill(*s, h, hit)) return true;
    hit = RaycastHit{};
    return false;
}

// Same query with triggers skipped; only the argument order and the defaults differ.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, false);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, false);
}

std::vector<Physics::RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                     uint32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> out;
    PhysicsSystem* s = PhysicsSystem::Find();
    if (!s) return out;
    for (const engine::RaycastHit& h :
         s->World().RaycastAll(origin, direction, Reach(maxDistance), layerMask, includeTriggers)) {
        RaycastHit hit;
        // Skipping unresolved hits keeps the remaining ones in the world's order.
        if (Fill(*s, h, hit)) out.push_back(std::move(hit));
    }
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              bool includeTriggers) {
    std::vector<Collider*> out;
    PhysicsSystem* s = PhysicsSystem::Find();
    if (!s) return out;
    // Keeps the first appearance of each component, should several ids lead to the same one. The
    // search is linear in the number found.
    for (ColliderId id : s->World().SphereOverlap(center, radius, layerMask, includeTriggers))
        if (Collider* c = s->ColliderOf(id); c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores whether two layers collide, the opposite of ignore, hence the negation here
    // and in the getter.
    PhysicsSystem::Current().World().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* s = PhysicsSystem::Find();
    // Without a system nothing counts as ignored, which matches the default of everything
    // colliding.
    return s && !s->World().GetLayerCollision(layerA, layerB);
}

Vec3 Physics::Gravity() {
    PhysicsSystem* s = PhysicsSystem::Find();
    // Gives callers a usable downward gravity before any system exists.
    return s ? s->World().GetGravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) { PhysicsSystem::Current().World().SetGravity(gravity); }

}  // namespace engine
