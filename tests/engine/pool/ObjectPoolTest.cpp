// Pools inside a running engine: reuse, reset on spawn, objects destroyed by others, bad input.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"

namespace engine {
namespace {

// Counts enables and remembers where the object stood when enabled.
class EnableProbe : public Component {
public:
    // The counter goes up with each enable, so an extra or missing one shows in the tests. The
    // position is read inside the callback, which tells placement before enabling apart from
    // placement after it.
    void OnEnable() override {
        ++Enables;
        EnabledAt = transform().Position();
    }
    void OnDisable() override { ++Disables; }
    int Enables = 0;
    int Disables = 0;
    // The start value fills all three axes with -99, which no test here uses as a spawn point, so
    // an enable that never ran can't pass for a correct one.
    Vec3 EnabledAt{-99.0f};
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory counts its own calls in Made, which lets a test tell a reused object (count
        // unchanged) from a new one.
        Pool.RegisterPool("bullet", [this](Transform* parent) {
            ++Made;
            GameObject* o = GameObject::Create("Bullet", parent);
            o->AddComponent<EnableProbe>();
            return o;
        });
    }
    Engine EngineInstance;
    // Install takes the engine, and members are built in declaration order, so EngineInstance must
    // stay declared above this one.
    ObjectPool& Pool = ObjectPool::Install(EngineInstance);
    int Made = 0;
};

TEST_F(ObjectPoolTest, SpawnPlacesANewInstanceBeforeItsOnEnable) {
    GameObject* b = Pool.Spawn("bullet", Vec3(1, 2, 3), math::Euler(Vec3(0, 90, 0)));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->GetComponent<EnableProbe>()->Enables, 1);
    EXPECT_NEAR(glm::distance(b->GetComponent<EnableProbe>()->EnabledAt, Vec3(1, 2, 3)), 0.0f, 1e-5f);
    // Yaw of 90 degrees turns the default forward (0, 0, 1) into (1, 0, 0).
    EXPECT_NEAR(glm::distance(b->transform().Forward(), Vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(Pool.ActiveCount("bullet"), 1);
    // Installing again on the same engine must give back the existing pool, not a second one.
    EXPECT_EQ(&ObjectPool::Install(EngineInstance), &Pool);
    EXPECT_EQ(ObjectPool::Current(), &Pool);
}

TEST_F(ObjectPoolTest, DespawnKeepsTheObjectAndSpawnReusesItReset) {
    GameObject* b = Pool.Spawn("bullet", Vec3(1, 0, 0));
    auto* probe = b->GetComponent<EnableProbe>();
    // Dirties the scale so that the later check for 1 proves Spawn resets it.
    b->transform().SetLocalScale(Vec3(5.0f));
    EXPECT_TRUE(Pool.Despawn(*b));
    EXPECT_TRUE(Pool.Despawn(*b));  // twice: still one idle entry
    EXPECT_FALSE(b->activeSelf());
    // The second Despawn returned true but must not disable the object again.
    EXPECT_EQ(probe->Disables, 1);
    EXPECT_EQ(Pool.IdleCount("bullet"), 1);

    EngineInstance.Frame(0.02f);
    GameObject* again = Pool.Spawn("bullet", Vec3(7, 0, 0), math::Euler(Vec3(0, 0, 0)));
    EXPECT_EQ(again, b);
    EXPECT_EQ(Made, 1);
    EXPECT_EQ(probe->Enables, 2);
    EXPECT_NEAR(glm::distance(probe->EnabledAt, Vec3(7, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(b->transform().LocalScale(), Vec3(1.0f)), 0.0f, 1e-6f);
    // A second spawn while the first is out makes a new one.
    EXPECT_NE(Pool.Spawn("bullet", Vec3(0)), b);
    // The first object was out, so the factory had to run once more: one call for each of the two
    // objects.
    EXPECT_EQ(Made, 2);
    Pool.DespawnAll("bullet");
    EXPECT_EQ(Pool.IdleCount("bullet"), 2);
    EXPECT_EQ(Pool.ActiveCount("bullet"), 0);
}

TEST_F(ObjectPoolTest, ObjectDestroyedByOthersLeavesThePoolQuietly) {
    GameObject* active = Pool.Spawn("bullet", Vec3(0));
    GameObject* idle = Pool.Spawn("bullet", Vec3(0));
    Pool.Despawn(*idle);
    GameObject::Destroy(active);
    GameObject::Destroy(idle);
    // Both objects are still waiting to be destroyed here, yet the idle one may no longer be
    // handed out.
    EXPECT_EQ(Pool.IdleCount("bullet"), 0);  // a pending destroy is already gone for the pool
    EngineInstance.Frame(0.02f);
    EXPECT_EQ(Pool.ActiveCount("bullet"), 0);
    GameObject* fresh = Pool.Spawn("bullet", Vec3(0));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    // Two calls for the destroyed pair and one for the fresh object, so neither dead object was
    // reused.
    EXPECT_EQ(Made, 3);
}

TEST_F(ObjectPoolTest, PrewarmedInstancesAreIdleAndSpawnUnderTheParent) {
    Pool.RegisterPool(
        "fx", [](Transform* parent) { return GameObject::Create("Fx", parent); }, 3);
    EXPECT_EQ(Pool.IdleCount("fx"), 3);
    GameObject* parent = GameObject::Create("Parent");
    // The parent stands away from the origin to separate world from local coordinates: (1, 0, 0)
    // taken as local would end up at x = 11.
    parent->transform().SetPosition(Vec3(10, 0, 0));
    GameObject* fx = Pool.Spawn("fx", Vec3(1, 0, 0), math::Identity(), &parent->transform());
    EXPECT_EQ(fx->transform().Parent(), &parent->transform());
    EXPECT_NEAR(glm::distance(fx->transform().Position(), Vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(Pool.IdleCount("fx"), 2);
}

TEST_F(ObjectPoolTest, BadRequestsFailWithAnErrorAndTouchNothing) {
    LogCapture log;
    EXPECT_EQ(Pool.Spawn("nope", Vec3(0)), nullptr);
    GameObject* stranger = GameObject::Create("Stranger");
    // The pool refuses an object it did not spawn and leaves it active.
    EXPECT_FALSE(Pool.Despawn(*stranger));
    EXPECT_TRUE(stranger->activeSelf());
    // A factory may return null; Spawn then passes the null on to its caller.
    Pool.RegisterPool("empty", [](Transform*) { return nullptr; });
    EXPECT_EQ(Pool.Spawn("empty", Vec3(0)), nullptr);
    std::string error;
    EXPECT_FALSE(Pool.RegisterTemplatePool("missing", "templates/no_such_template_here", 0, &error));
    EXPECT_NE(error.find("no_such_template_here"), std::string::npos);
    // A failed registration must not leave the name behind as a pool.
    EXPECT_FALSE(Pool.HasPool("missing"));
}

}  // namespace
}  // namespace engine
