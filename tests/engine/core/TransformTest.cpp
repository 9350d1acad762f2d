#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathTest, AxesAndEulerConventions) {
    // A yaw of 90 turns forward (+z) to the right (+x); a positive pitch tilts forward downwards.
    ExpectNear(math::Euler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(math::Euler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(80, 200, 5), Vec3(0, 359, 0)}) {
        Quat q = math::Euler(e);
        Quat back = math::Euler(math::ToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f);
    }
    ExpectNear(math::LookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
}

TEST(TransformTest, HierarchyAndReparenting) {
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});

    // Keeping the world pose when re-parenting to the root.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().LossyScale(), {2, 2, 2});
    // Keeping the local pose instead.
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().LocalScale(), {2, 2, 2});
    ExpectNear(child->transform().Position(), {10, 0, -24});  // parent scale and yaw apply to the kept local pose

    // Moving the parent moves the child (the cache is invalidated).
    child->transform().SetLocalPosition({0, 0, 1});
    parent->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().Position(), {2, 0, 0});
    ExpectNear(child->transform().InverseTransformPoint(child->transform().Position()), {0, 0, 0});

    // A transform never becomes its own descendant.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().Parent(), nullptr);
    EXPECT_EQ(parent->transform().Find("c"), &child->transform());
}

// What physics relies on to skip unmoved bodies: after a reader took the world pose, any later change
// of the transform or of an ancestor (position, rotation, scale, re-parenting) moves its version.
TEST(TransformTest, VersionMovesWithEveryChangeSinceTheLastRead) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    GameObject* other = GameObject::Create("other");
    Transform& t = leaf->transform();
    auto read = [&] {
        t.LocalToWorld();
        return t.Version();
    };
    uint32_t v = read();
    EXPECT_EQ(read(), v);  // reading changes nothing
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"own position",
         [&] {
             t.SetLocalPosition({1, 0, 0});
         }},
        {"root position",
         [&] {
             root->transform().SetPosition({0, 2, 0});
         }},
        {"mid rotation",
         [&] {
             mid->transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"root scale",
         [&] {
             root->transform().SetLocalScale({2, 2, 2});
         }},
        {"twice before a read",
         [&] {
             mid->transform().SetLocalPosition({0, 0, 1});
             t.SetLocalPosition({0, 1, 0});
         }},
        {"re-parented", [&] { mid->transform().SetParent(&other->transform()); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        uint32_t now = read();
        EXPECT_NE(now, v) << what;
        v = now;
    }
}
