// Stepping PhysicsWorld and turning overlaps into trigger enter and exit events.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::Impl::SyncMovingTriggers() {
    for (uint32_t slot : TriggerSlots) {
        ColliderSlot& c = Colliders[slot];
        const BodySlot& body = Bodies[c.Body];
        if (body.Type == BodyType::Static) continue;
        // Kinematic: the target of this step's move; dynamic: where the last step left the body.
        c.TriggerObject->setWorldTransform(BodyPose(body) * c.Local);
    }
}

int PhysicsWorld::Impl::ColliderOfContact(const btCollisionObject* object, int childIndex) const {
    int slot = object->getUserIndex();
    if (object->getUserIndex2() == KIND_TRIGGER) return slot;
    const BodySlot& body = Bodies[static_cast<uint32_t>(slot)];
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape == &EmptyShape) return -1;
    if (body.Compound && shape == body.Compound.get()) {
        if (childIndex < 0 || childIndex >= body.Compound->getNumChildShapes()) return -1;
        return body.Compound->getChildShape(childIndex)->getUserIndex();
    }
    return shape->getUserIndex();
}

void PhysicsWorld::Impl::CollectOverlaps() {
    Current.clear();
    int manifolds = Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = Dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex2() != KIND_TRIGGER && o1->getUserIndex2() != KIND_TRIGGER) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet keeps points a little past separation (its breaking threshold); only real overlap counts.
            if (pt.getDistance() > 0) continue;
            int s0 = ColliderOfContact(o0, pt.m_index0);
            int s1 = ColliderOfContact(o1, pt.m_index1);
            if (s0 < 0 || s1 < 0) continue;
            const ColliderSlot& a = Colliders[static_cast<uint32_t>(s0)];
            const ColliderSlot& b = Colliders[static_cast<uint32_t>(s1)];
            // The broadphase filtered on the body's union of layers; a mixed-layer body needs this check.
            if ((LayerRow(a.Layer) & LayerBit(b.Layer)) == 0) continue;
            uint64_t ka = ColliderHandle(static_cast<uint32_t>(s0)).Key();
            uint64_t kb = ColliderHandle(static_cast<uint32_t>(s1)).Key();
            bool aFirst = a.IsTrigger && (!b.IsTrigger || ka < kb);
            Current.push_back(aFirst ? PairKey{ka, kb} : PairKey{kb, ka});
        }
    }
    std::sort(Current.begin(), Current.end());
    Current.erase(std::unique(Current.begin(), Current.end()), Current.end());
}

TriggerSide PhysicsWorld::Impl::SideOf(uint64_t key) const {
    ColliderId id{static_cast<uint32_t>(key & 0xFFFFFFFFu), static_cast<uint32_t>(key >> 32)};
    if (const ColliderSlot* c = Collider(id)) return {id, c->UserData, c->UserPointer};
    auto grave =
        std::lower_bound(Graves.begin(), Graves.end(), key, [](const Grave& g, uint64_t k) { return g.Key < k; });
    if (grave != Graves.end() && grave->Key == key) return {id, grave->UserData, grave->UserPointer};
    return {id, 0, nullptr};
}

void PhysicsWorld::Impl::DiffOverlaps() {
    std::sort(Graves.begin(), Graves.end(), [](const Grave& a, const Grave& b) { return a.Key < b.Key; });
    Events.clear();
    Enters.clear();
    auto make = [this](TriggerEventType type, const PairKey& key) {
        return TriggerEvent{type, SideOf(key.Trigger), SideOf(key.Other)};
    };
    size_t i = 0;
    size_t j = 0;
    while (i < Previous.size() || j < Current.size()) {
        if (j == Current.size() || (i < Previous.size() && Previous[i] < Current[j])) {
            Events.push_back(make(TriggerEventType::Exit, Previous[i++]));
        } else if (i == Previous.size() || Current[j] < Previous[i]) {
            Enters.push_back(make(TriggerEventType::Enter, Current[j++]));
        } else {
            ++i;
            ++j;
        }
    }
    Events.insert(Events.end(), Enters.begin(), Enters.end());
    std::swap(Previous, Current);
}

const std::vector<TriggerEvent>& PhysicsWorld::Step(float dtSec) {
    Impl& w = *_impl;
    w.Events.clear();
    if (!(dtSec > 0.0f) || !std::isfinite(dtSec)) return w.Events;
    if (w.FiltersDirty) w.RefreshAllFilters();
#ifndef NDEBUG
    // A body whose pose waits with its owner must be one that nothing in the step can see.
    for (const BodySlot& body : w.Bodies) {
        if (!body.Alive || !body.Following) continue;
        assert(body.Parked && body.Type == BodyType::Kinematic && !body.Rigid->getBroadphaseHandle());
        for (uint32_t c : body.Colliders) assert(!w.Colliders[c].TriggerObject);
    }
#endif
    w.SyncMovingTriggers();
    w.WakeTouchingResting();
    // maxSubSteps 0: exactly one internal step of dtSec; the engine's accumulator owns the fixed step.
    w.World->stepSimulation(dtSec, 0, dtSec);
    w.CollectOverlaps();
    w.DiffOverlaps();
    w.Graves.clear();
    w.RestStillKinematics();
    ++w.StepCount;
    // Leave triggers and bounds where the bodies ended, so that queries until the next step see them.
    w.SyncMovingTriggers();
    for (uint32_t slot : w.DynamicSlots()) {
        BodySlot& body = w.Bodies[slot];
        if (!body.Rigid->isActive()) continue;
        if (body.Rigid->getCollisionShape() != &w.EmptyShape) w.World->updateSingleAabb(body.Rigid.get());
        for (uint32_t slot : body.Colliders)
            if (w.Colliders[slot].TriggerObject) w.World->updateSingleAabb(w.Colliders[slot].TriggerObject.get());
    }
    return w.Events;
}

const std::vector<TriggerEvent>& PhysicsWorld::LastEvents() const { return _impl->Events; }

}  // namespace engine
