// Path prediction: reflections off "Reflect", ends at "NonReflect", open ground, untagged obstacles.
#include "../ArenaFixture.h"
#include "gameplay/attacks/RayPredictor.h"

namespace arenatest {

class PredictorTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        predictor = engine::GameObject::Create("Predictor")->AddComponent<RayPredictor>();
        predictor->MaxRaycastDistance = 5.0f;
    }
    void Wall(const std::string& tag, Vec3 center, Vec3 size) {
        auto* w = engine::GameObject::Create("Wall");
        w->SetTag(tag);
        w->transform().SetPosition(center);
        w->AddComponent<engine::BoxCollider>()->Size = size;
    }
    std::vector<Vec3> Points(float& length) {
        Frames(1);  // colliders reach the world
        return predictor->GetPoints(Vec3(0), length);
    }
    RayPredictor* predictor = nullptr;
};

TEST_F(PredictorTest, ReflectsThenEndsAtNonReflect) {
    // Facing +z; a Reflect wall at 3 turned -45 degrees sends the ray to +x, a NonReflect wall 2 further.
    auto* w = engine::GameObject::Create("Mirror");
    w->SetTag("Reflect");
    w->transform().SetPosition({0, 0, 3});
    w->transform().SetEulerAngles({0, -45, 0});
    w->AddComponent<engine::BoxCollider>()->Size = Vec3(4, 4, 0.0f);
    Wall("NonReflect", {2.5f, 0, 3}, {1, 4, 4});
    float length = 0;
    auto pts = Points(length);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_NEAR(glm::distance(pts[1], Vec3(0, 0, 3)), 0.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(pts[2], Vec3(2, 0, 3)), 0.0f, 1e-2f);
    EXPECT_NEAR(length, 5.0f, 1e-2f);
}

TEST_F(PredictorTest, CorridorStopsAtTheLastReflection) {
    // Walls 1 apart across the ray's path: facing them at 45 degrees in a corridor along +z.
    predictor->transform().SetEulerAngles({0, 45, 0});
    predictor->MaxRaycastDistance = 10.0f;
    Wall("Reflect", {1.0f, 0, 10}, {0.2f, 4, 40});
    Wall("Reflect", {-1.0f, 0, 10}, {0.2f, 4, 40});
    predictor->transform().SetPosition({0, 0, 0});
    float length = 0;
    auto pts = Points(length);
    EXPECT_EQ(pts.size(), 4u);  // start and three reflections
    // Off the right wall, the left, the right again (faces at x = +-0.9).
    EXPECT_NEAR(pts[1].x, 0.9f, 1e-2f);
    EXPECT_NEAR(pts[2].x, -0.9f, 1e-2f);
    EXPECT_NEAR(pts[3].x, 0.9f, 1e-2f);
}

TEST_F(PredictorTest, OpenGroundAndUntaggedObstacle) {
    float length = 0;
    auto pts = Points(length);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(length, 5.0f, 1e-4f);
    EXPECT_NEAR(pts[1].z, 5.0f, 1e-4f);
    Wall("Untagged", {0, 0, 2}, {4, 4, 1});
    pts = Points(length);
    EXPECT_EQ(pts.size(), 1u);
    EXPECT_EQ(length, 0.0f);
}

}  // namespace arenatest
