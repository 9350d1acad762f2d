/*
 * Each test gets its own world, since gtest constructs the fixture anew every time. Box and Sphere
 * centre their geometry on the body and pass it to Make, which creates the body first because the
 * collider needs its handle. Step advances the world by the fixed step and returns the trigger
 * events of that step, which CountEvents can tally by type.
 */
#pragma once
// Small helpers shared by the physics tests: a gravity-free world and one-call body builders.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine::test {

// Fifty steps make one second. Tests also divide by it to turn a move per step into the velocity
// they expect.
constexpr float STEP_SEC = 0.02f;

struct Made {
    BodyId Body;
    ColliderId Collider;
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { World.SetGravity(Vec3(0.0f)); }

    Made Box(BodyType type, const Vec3& position, const Vec3& size, bool trigger = false, const std::string& tag = "",
             int layer = 0) {
        return Make(type, position, ColliderGeometry::Box(Vec3(0.0f), size), trigger, tag, layer);
    }
    Made Sphere(BodyType type, const Vec3& position, float radius, bool trigger = false, int layer = 0) {
        return Make(type, position, ColliderGeometry::Sphere(Vec3(0.0f), radius), trigger, "", layer);
    }
    Made Make(BodyType type, const Vec3& position, const ColliderGeometry& geometry, bool trigger,
              const std::string& tag, int layer) {
        BodyDesc body;
        body.Type = type;
        body.Position = position;
        Made made;
        made.Body = World.CreateBody(body);
        ColliderDesc collider;
        collider.Geometry = geometry;
        collider.IsTrigger = trigger;
        collider.Tag = tag;
        collider.Layer = layer;
        // Incremented before use, so the first collider gets 101 and no two made here in one test
        // share a value. Trigger events can thus be matched to a collider even after its handle
        // went stale.
        collider.UserData = ++_nextUserData;
        made.Collider = World.CreateCollider(made.Body, collider);
        return made;
    }

    // Moves a body the way the game would: kinematic bodies sweep, the others teleport.
    void MoveTo(BodyId body, const Vec3& position) {
        if (World.IsKinematic(body)) World.MovePosition(body, position);
        else World.SetPosition(body, position);
    }

    std::vector<TriggerEvent> Step() { return World.Step(STEP_SEC); }

    PhysicsWorld World;

private:
    uint64_t _nextUserData = 100;
};

inline int CountEvents(const std::vector<TriggerEvent>& events, TriggerEventType type) {
    int n = 0;
    for (const auto& e : events) n += e.Type == type ? 1 : 0;
    return n;
}

}  // namespace engine::test
