// Ray casts and sphere overlaps of PhysicsWorld: the broadphase finds candidates, ShapeQueries decides.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Keeps a cast inside the range the broadphase handles well.
constexpr float MAX_QUERY_DISTANCE = 1e6f;

// Calls visit(slot) for each enabled collider of a broadphase object that passes the query's filters.
template <class Visit>
void ForEachQueryCollider(const PhysicsWorld::Impl& w, const btBroadphaseProxy* proxy, uint32_t layerMask,
                          bool includeTriggers, Visit&& visit) {
    // The broadphase holds two kinds of object, and user index 2 says how to read user index 1: a
    // collider slot for a trigger object, a body slot for a body. Reading it against the wrong
    // table would pick an unrelated slot.
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto slot = static_cast<uint32_t>(object->getUserIndex());
    if (object->getUserIndex2() == KIND_TRIGGER) {
        if (includeTriggers && (layerMask & LayerBit(w.Colliders[slot].Layer))) visit(slot);
        return;
    }
    const BodySlot& body = w.Bodies[slot];
    // Quick reject on the union of the body's solid layers. Passing it doesn't settle the matter
    // for each collider: with solids on layers 1 and 3 and a mask for layer 3 alone, the body
    // passes, and the loop below must still drop the layer 1 collider.
    if ((body.SolidLayerBits & layerMask) == 0) return;
    for (uint32_t c : body.Colliders) {
        const ColliderSlot& collider = w.Colliders[c];
        // An enabled trigger on this body has its own broadphase object and is visited through
        // that, so taking it here too would report it twice.
        if (collider.Enabled && !collider.IsTrigger && (layerMask & LayerBit(collider.Layer))) visit(c);
    }
}

// Runs the exact ray test on what the broadphase offers and gathers hits, either all of them or
// just the nearest. Direction must be of unit length, because hit distances and MaxDistance are
// both measured along it.
struct RayCandidates final : btBroadphaseRayCallback {
    const PhysicsWorld::Impl& World;
    Vec3 Origin;
    Vec3 Direction;
    float MaxDistance;
    uint32_t LayerMask;
    bool IncludeTriggers;
    bool KeepAll;
    std::vector<RaycastHit>& Hits;  // one entry when !KeepAll: the nearest so far

    RayCandidates(const PhysicsWorld::Impl& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                  uint32_t layerMask, bool includeTriggers, bool keepAll, std::vector<RaycastHit>& hits)
        : World(world),
          Origin(origin),
          Direction(direction),
          MaxDistance(maxDistance),
          LayerMask(layerMask),
          IncludeTriggers(includeTriggers),
          KeepAll(keepAll),
          Hits(hits) {
        // The tree's slab test multiplies by these inverses, so a zero component gets a huge value
        // instead of a division by zero. The signs tell it which box side the ray meets first:
        // direction (0, -1, 0) gives inverses (large, -1, large) and signs 0, 1, 0.
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0f / direction[i]);
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        ForEachQueryCollider(World, proxy, LayerMask, IncludeTriggers, [this](uint32_t slot) {
            const ColliderSlot& c = World.Colliders[slot];
            // In nearest mode each hit shortens the ray for later candidates: with a maximum of
            // 100 and a hit at 12, the next collider is tested only up to 12.
            float reach = (!KeepAll && !Hits.empty()) ? Hits.front().Distance : MaxDistance;
            auto hit = shape_queries::Ray(World.ColliderWorldShape(c), Origin, Direction, reach);
            if (!hit) return;
            RaycastHit out;
            out.Collider = World.ColliderHandle(slot);
            out.Body = World.BodyHandle(c.Body);
            out.Tag = c.Tag;
            out.Point = Origin + Direction * hit->Distance;
            out.Normal = hit->Normal;
            out.Distance = hit->Distance;
            out.UserData = c.UserData;
            out.UserPointer = c.UserPointer;
            // On equal distances the hit found first stays, so a tie is settled by the
            // broadphase's visiting order.
            if (KeepAll || Hits.empty()) Hits.push_back(std::move(out));
            else if (out.Distance < Hits.front().Distance) Hits.front() = std::move(out);
        });
        return true;
    }
};

struct SphereCandidates final : btBroadphaseAabbCallback {
    const PhysicsWorld::Impl& World;
    Vec3 Center;
    float Radius;
    uint32_t LayerMask;
    bool IncludeTriggers;
    std::vector<ColliderId>& Out;

    SphereCandidates(const PhysicsWorld::Impl& world, const Vec3& center, float radius, uint32_t layerMask,
                     bool includeTriggers, std::vector<ColliderId>& out)
        : World(world),
          Center(center),
          Radius(radius),
          LayerMask(layerMask),
          IncludeTriggers(includeTriggers),
          Out(out) {}

    // The broadphase matches boxes, and a corner of the sphere's box lies about 1.73 radii from
    // its center, so the exact test has to drop colliders that touch only the corners.
    bool process(const btBroadphaseProxy* proxy) override {
        ForEachQueryCollider(World, proxy, LayerMask, IncludeTriggers, [this](uint32_t slot) {
            if (shape_queries::SphereOverlaps(World.ColliderWorldShape(World.Colliders[slot]), Center, Radius))
                Out.push_back(World.ColliderHandle(slot));
        });
        return true;
    }
};

// Checks and normalizes a ray; on false, unit and reach are left unset. The negated comparisons
// also reject NaN, which would slip through the plain opposite ones. Direction (0, 0, 4) with
// maxDistance 2e6 gives unit (0, 0, 1) and reach 1e6; an infinite maxDistance is capped the same
// way.
bool RayArgs(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& unit, float& reach) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return false;
    unit = direction / len;
    reach = std::min(maxDistance, MAX_QUERY_DISTANCE);
    return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) const {
    Vec3 unit;
    float reach;
    if (!RayArgs(origin, direction, maxDistance, unit, reach)) return std::nullopt;
    std::vector<RaycastHit> hits;
    RayCandidates cb(*_impl, origin, unit, reach, layerMask, includeTriggers, false, hits);
    _impl->Broadphase->rayTest(ToBt(origin), ToBt(origin + unit * reach), cb);
    if (hits.empty()) return std::nullopt;
    // The front element is an lvalue, so without the move its tag string would be copied.
    return std::move(hits.front());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool includeTriggers) const {
    std::vector<RaycastHit> hits;
    Vec3 unit;
    float reach;
    if (!RayArgs(origin, direction, maxDistance, unit, reach)) return hits;
    RayCandidates cb(*_impl, origin, unit, reach, layerMask, includeTriggers, true, hits);
    _impl->Broadphase->rayTest(ToBt(origin), ToBt(origin + unit * reach), cb);
    // Nearest first; the handle key breaks ties, so the result doesn't depend on the order in
    // which the tree was walked.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.Distance != b.Distance ? a.Distance < b.Distance : a.Collider.Key() < b.Collider.Key();
    });
    return hits;
}

std::vector<ColliderId> PhysicsWorld::SphereOverlap(const Vec3& center, float radius, uint32_t layerMask,
                                                    bool includeTriggers) const {
    std::vector<ColliderId> out;
    SphereOverlap(center, radius, layerMask, includeTriggers, out);
    return out;
}

// Clears the caller's vector before checking the input, so a bad center or radius yields an empty
// result, not a stale one. Reusing the vector between calls spares the allocation that the
// returning overload makes.
size_t PhysicsWorld::SphereOverlap(const Vec3& center, float radius, uint32_t layerMask, bool includeTriggers,
                                   std::vector<ColliderId>& out) const {
    out.clear();
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return 0;
    // Radius 0 is accepted and asks about a single point; negative, NaN and infinite radii are
    // not.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return 0;
    SphereCandidates cb(*_impl, center, radius, layerMask, includeTriggers, out);
    btVector3 extent(radius, radius, radius);
    _impl->Broadphase->aabbTest(ToBt(center) - extent, ToBt(center) + extent, cb);
    // Broadphase order depends on tree history; callers get a stable order.
    std::sort(out.begin(), out.end(), [](ColliderId a, ColliderId b) { return a.Index < b.Index; });
    return out.size();
}

}  // namespace engine
