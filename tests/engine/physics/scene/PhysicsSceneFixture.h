#pragma once
// A running engine with physics and helpers to build bodies and colliders in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/scene/BoxCollider.h"
#include "engine/physics/scene/CapsuleCollider.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/physics/scene/SphereCollider.h"

namespace physics_scene_test {

// Records every trigger call as "enter:Name" / "exit:Name" (the other collider's object).
struct TriggerLog : engine::Component {
    std::vector<std::string> Calls;
    void OnTriggerEnter(engine::Collider& other) override { Calls.push_back("enter:" + other.gameObject().name()); }
    void OnTriggerExit(engine::Collider& other) override { Calls.push_back("exit:" + other.gameObject().name()); }
};

class PhysicsSceneTest : public ::testing::Test {
protected:
    engine::Engine Engine;
    engine::PhysicsSystem& Physics = engine::PhysicsSystem::Install(Engine);

    // One frame of exactly one physics step.
    void Step(int steps = 1) { Engine.RunFrames(steps, Engine.Time().fixedDeltaTime); }

    engine::GameObject* Make(const std::string& name, const engine::Vec3& position,
                             const std::string& tag = "Untagged") {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition(position);
        o->SetTag(tag);
        return o;
    }
    template <class C>
    C* AddTrigger(engine::GameObject* o) {
        C* c = o->AddComponent<C>();
        c->SetTrigger(true);
        return c;
    }
    engine::Rigidbody* AddBody(engine::GameObject* o, bool kinematic, bool gravity = true) {
        engine::Rigidbody* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
};

}  // namespace physics_scene_test
