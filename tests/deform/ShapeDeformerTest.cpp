// The mesh shape deformers: blending towards a target mesh and offsetting by a height curve, the sway
// that moves them, and the finish banners that use all three.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DeformFixture.h"
#include "app/GameTypes.h"
#include "deform/CurveShapeDeformer.h"
#include "deform/ShapeSway.h"
#include "deform/SimpleBlendShape.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/render/scene/MeshRenderer.h"

namespace deformtest {
namespace {

// Two vertices (a degenerate but valid mesh is enough: the deformers work per vertex).
std::shared_ptr<engine::MeshData> Mesh(std::vector<Vec3> positions, std::vector<Vec3> normals) {
    auto m = std::make_shared<engine::MeshData>();
    m->Positions = std::move(positions);
    m->Normals = std::move(normals);
    return m;
}

// Each mesh gets a game object of its own, so one renderer can serve as the blend target of
// another.
class ShapeDeformerTest : public DeformFixture {
protected:
    engine::MeshRenderer* Renderer(const char* name, std::shared_ptr<engine::MeshData> mesh) {
        auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->SetCustomMesh(std::move(mesh));
        return r;
    }
};

// At weight 0.5 vertex 0 goes from y 0 towards 4 and lands on 2, and vertex 1 goes from z 0
// towards 6 and lands on 3.
TEST_F(ShapeDeformerTest, HalfBlendPlacesVerticesHalfwayAndAveragesNormalsWithoutNormalising) {
    auto* own = Renderer("Own", Mesh({{0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}));
    auto* target = Renderer("Target", Mesh({{0, 4, 0}, {2, 0, 6}}, {{1, 0, 0}, {0, 1, 0}}));
    auto* blend = own->gameObject().AddComponent<SimpleBlendShape>();
    blend->TargetMeshObject = engine::Ref<engine::GameObject>(&target->gameObject());
    blend->Weight = 0.5f;
    Frames(1);
    const engine::MeshData* m = blend->DeformingMesh();
    ASSERT_NE(m, nullptr);
    // The renderer holds the very mesh the deformer writes, so m can be read again after later
    // frames without fetching it anew.
    EXPECT_EQ(own->CustomMesh().get(), m);
    EXPECT_EQ(m->Positions[0], Vec3(0, 2, 0));
    EXPECT_EQ(m->Positions[1], Vec3(2, 0, 3));
    EXPECT_EQ(m->Normals[0], Vec3(0.5f, 0.5f, 0));                 // length 0.707: not renormalised
    EXPECT_EQ(target->CustomMesh()->Positions[0], Vec3(0, 4, 0));  // the target is only read

    // The mesh is rewritten in place and its pointer stays the same, so a higher version number is
    // what tells that the vertices changed.
    const unsigned version = own->CustomMeshVersion();
    blend->Weight = 2.0f;  // extrapolates
    Frames(1);
    // 0 + (4 - 0) * 2 = 8: the blend starts from the undeformed vertex. Starting from last frame's
    // y of 2 would give 6.
    EXPECT_EQ(m->Positions[0], Vec3(0, 8, 0));
    EXPECT_GT(own->CustomMeshVersion(), version);
}

TEST_F(ShapeDeformerTest, StaticBlendRunsOnceAndShortTargetIsRefused) {
    engine::LogCapture log;
    auto* own = Renderer("Own", Mesh({{0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}));
    auto* target = Renderer("Target", Mesh({{0, 4, 0}, {2, 4, 0}}, {{0, 1, 0}, {0, 1, 0}}));
    auto* blend = own->gameObject().AddComponent<SimpleBlendShape>();
    blend->TargetMeshObject = engine::Ref<engine::GameObject>(&target->gameObject());
    blend->IsStatic = true;
    blend->Weight = 1.0f;
    Frames(1);
    // A blend that still ran would take vertex 1 back to (2, 0, 0); the static one keeps the
    // result of its first frame.
    blend->Weight = 0.0f;
    Frames(3);
    EXPECT_EQ(blend->DeformingMesh()->Positions[1], Vec3(2, 4, 0));

    // One vertex against two: vertex 1 would have no counterpart to blend towards.
    auto* shortTarget = Renderer("Short", Mesh({{0, 4, 0}}, {{0, 1, 0}}));
    auto* other = Renderer("Other", Mesh({{0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}));
    auto* refused = other->gameObject().AddComponent<SimpleBlendShape>();
    refused->TargetMeshObject = engine::Ref<engine::GameObject>(&shortTarget->gameObject());
    refused->Weight = 1.0f;
    Frames(2);
    EXPECT_TRUE(log.Contains("fewer than the 2"));
    // A refused blend leaves no deforming mesh, and the renderer's own vertices stay where they
    // were.
    EXPECT_EQ(refused->DeformingMesh(), nullptr);
    EXPECT_EQ(other->CustomMesh()->Positions[1], Vec3(2, 0, 0));
}

TEST_F(ShapeDeformerTest, CurveOffsetsByRelativeHeightMeasuredFromZero) {
    // A mesh wholly above y = 0: heights 2 and 4 in the range 0..4 read the curve at 0.5 and 1.
    auto* r = Renderer("Shape", Mesh({{0, 2, 0}, {1, 4, 0}}, {{0, 1, 0}, {0, 1, 0}}));
    auto* c = r->gameObject().AddComponent<CurveShapeDeformer>();
    c->DeformAxis = CurveShapeDeformer::Axis::X;
    c->Multiplier = 2.0f;
    Frames(1);
    // The lowest vertex is at 2, yet the range starts at 0. Measured from 2, vertex 0 would read
    // the curve at 0 instead of 0.5.
    EXPECT_FLOAT_EQ(c->SmallestY(), 0.0f);
    EXPECT_FLOAT_EQ(c->LargestY(), 4.0f);
    ASSERT_EQ(c->Refinecurve.Keys().size(), 2u);  // the default (0, 0) - (1, 0.5)
    const engine::MeshData* m = c->DeformingMesh();
    // The midpoint is taken from the curve itself, as its value between two keys depends on their
    // tangents; vertex 1 reads the last key, exactly 0.5.
    EXPECT_NEAR(m->Positions[0].x, 0.0f + c->Refinecurve.Evaluate(0.5f) * 2.0f, 1e-5f);
    EXPECT_NEAR(m->Positions[1].x, 1.0f + 0.5f * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m->Positions[1].y, 4.0f);  // only the chosen axis moves

    c->Multiplier = 4.0f;  // reshaped every physics step, from the start vertices
    Frames(2, 0.02f);
    // 1 + 0.5 * 4 = 3. Offsets added to the previous shape, where x was already 2, would give at
    // least 4.
    EXPECT_NEAR(m->Positions[1].x, 1.0f + 0.5f * 4.0f, 1e-5f);
}

TEST_F(ShapeDeformerTest, StaticCurveShapesOnceAndAFlatMeshReadsTheCurveStart) {
    auto* r = Renderer("Flat", Mesh({{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}));
    auto* c = r->gameObject().AddComponent<CurveShapeDeformer>();
    // The curve falls from 3 to 0, so the height read tells its start from its end. Both vertices
    // lie at 0, which leaves a height range of zero to divide by.
    c->Refinecurve = engine::AnimationCurve::Linear(0, 3, 1, 0);
    c->IsStatic = true;
    Frames(1);
    EXPECT_FLOAT_EQ(c->DeformingMesh()->Positions[1].y, 3.0f);
    // Shaping again would lift the vertices to 3 * 10 = 30.
    c->Multiplier = 10.0f;
    Frames(3, 0.02f);
    EXPECT_FLOAT_EQ(c->DeformingMesh()->Positions[1].y, 3.0f);
}

}  // namespace
}  // namespace deformtest

namespace deformtest {

TEST(ShapeSwayTest, SwingsAboutItsCentreOncePerPeriodAndHoldsWithoutOne) {
    ShapeSway sway;
    sway.Centre = 0.5f;
    sway.Amplitude = 0.25f;
    sway.PeriodSec = 2.0f;
    const struct {
        double t;
        float value;
    } cases[] = {{0.0, 0.5f}, {0.5, 0.75f}, {1.0, 0.5f}, {1.5, 0.25f}, {2.5, 0.75f}, {1000.5, 0.75f}};
    for (const auto& c : cases) EXPECT_NEAR(sway.ValueAt(c.t), c.value, 1e-4f) << c.t;
    sway.Phase = 0.25f;  // a quarter period ahead
    EXPECT_NEAR(sway.ValueAt(0.0), 0.75f, 1e-4f);
    sway.PeriodSec = 0.0f;
    EXPECT_FLOAT_EQ(sway.ValueAt(3.0), 0.5f);
}

// The banners beside every level's finish: the curve bends the banner and the sway moves the bend; the
// knob blends towards the flattened shape its hidden neighbour's deformer makes, in and out.
TEST_F(ShapeDeformerTest, TheFinishBannersBendAndSwayAndTheirKnobsBreathe) {
    const std::string oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
    Quorlin::Casual::SDK::RegisterGameTypes();
    std::vector<std::string> errors;
    auto tpl = engine::Resources::Load("arena/finish_banners", &errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(tpl);
    engine::GameObject* banners = engine::Instantiate(tpl);
    ASSERT_NE(banners, nullptr);
    Frames(2);
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        engine::Transform* banner = banners->transform().Find(std::string(side) + "/Banner");
        engine::Transform* knob = banners->transform().Find(std::string(side) + "/Knob");
        ASSERT_TRUE(banner && knob);
        auto* curve = banner->gameObject().GetComponent<CurveShapeDeformer>();
        auto* blend = knob->gameObject().GetComponent<SimpleBlendShape>();
        ASSERT_TRUE(curve && curve->DeformingMesh() && blend && blend->DeformingMesh());

        // The top of the banner leans sideways from the bottom, and by a different amount a moment later.
        auto lean = [&] {
            const auto& p = curve->DeformingMesh()->Positions;
            auto top = std::max_element(p.begin(), p.end(), [](const Vec3& a, const Vec3& b) { return a.y < b.y; });
            auto bottom = std::min_element(p.begin(), p.end(), [](const Vec3& a, const Vec3& b) { return a.y < b.y; });
            return top->x - bottom->x;
        };
        // The knob's height: a round knob is as tall as it is wide; the flattened shape is lower.
        auto height = [&] {
            const auto& p = blend->DeformingMesh()->Positions;
            float lo = 1e9f, hi = -1e9f;
            for (const Vec3& v : p) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
            return hi - lo;
        };
        float leanMin = 1e9f, leanMax = -1e9f, heightMin = 1e9f, heightMax = -1e9f;
        for (int i = 0; i < 120; ++i) {  // two seconds: more than a period of each
            Frames(1);
            leanMin = std::min(leanMin, lean());
            leanMax = std::max(leanMax, lean());
            heightMin = std::min(heightMin, height());
            heightMax = std::max(heightMax, height());
        }
        EXPECT_GT(std::max(std::abs(leanMin), std::abs(leanMax)), 0.1f) << "the banner is bent";
        EXPECT_GT(leanMax - leanMin, 0.2f) << "and the bend sways";
        EXPECT_GT(heightMax - heightMin, 0.3f) << "the knob squashes and swells";
    }
    engine::Resources::SetRoot(oldRoot);
}

}  // namespace deformtest
