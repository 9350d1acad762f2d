// The multi-effector field deformer in both modes, and the scale deformer.
#include "DeformFixture.h"
#include "deform/ObjectScaleEffectorDeformer.h"
#include "deform/ObjectTransformEffectorsDeformer.h"

namespace deformtest {
namespace {

class MultiEffectorTest : public DeformFixture {
protected:
    ObjectTransformEffectorsDeformer* AddDeformer(engine::GameObject* root, std::vector<EffectorVal*> effectors,
                                                  EffectorsMode mode) {
        auto* d = root->AddComponent<ObjectTransformEffectorsDeformer>();
        d->TranslateY = 10.0f;
        d->Mode = mode;
        for (EffectorVal* e : effectors) d->Effectors.emplace_back(e);
        return d;
    }
};

TEST_F(MultiEffectorTest, SummaryAppliesEveryEffectorInOrderAndTheLastHasTheLastWord) {
    // Cell 0 lies in A's reach only. B pulls every cell outside its reach fully back to rest in one
    // step (rate 60 at 60 fps), so the order decides whether cell 0 can rise at all.
    auto* root = MakeField({{1, 0, 0}, {20, 0, 1}});
    auto* a = MakeEffector({0, 0, 0}, 3.0f, 10.0f);
    auto* b = MakeEffector({20, 0, 0}, 3.0f, 60.0f);
    auto* d = AddDeformer(root, {a, b}, EffectorsMode::Summary);
    Frames(30);
    EXPECT_NEAR(CellOf(root, 0).Position().y, 0.0f, 1e-5f);   // A raised it, B put it back
    EXPECT_NEAR(CellOf(root, 1).Position().y, 10.0f, 1e-5f);  // in B's reach: B's full step comes last
    d->Effectors = {engine::Ref<EffectorVal>(b), engine::Ref<EffectorVal>(a)};
    Frames(1);
    // B snaps cell 0 to rest, then A takes one step of 1/6 towards 10; cell 1 snaps to 10 by B, then
    // A (out of reach) takes a step of 1/6 back towards rest.
    EXPECT_NEAR(CellOf(root, 0).Position().y, 10.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(CellOf(root, 1).Position().y, 10.0f * 5.0f / 6.0f, 1e-4f);
}

TEST_F(MultiEffectorTest, NearestModeMovesTheWholeFieldWithTheEffectorClosestToTheDeformer) {
    // The deformer sits at the origin. A is closest to it but far from the cells; B is on the cells.
    auto* root = MakeField({{30, 0, 0}, {31, 0, 0}, {0.5f, 0, 0}});
    auto* a = MakeEffector({0, 5, 0});
    auto* b = MakeEffector({30, 0, 0});
    auto* d = AddDeformer(root, {b, a}, EffectorsMode::Nearest);
    Frames(60);
    EXPECT_EQ(d->LastNearest(), a);
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().y, 0.0f);  // B is ignored although it sits on these cells
    EXPECT_FLOAT_EQ(CellOf(root, 1).Position().y, 0.0f);
    EXPECT_FLOAT_EQ(CellOf(root, 2).Position().y, 0.0f);  // 5 units from A: out of its reach

    a->transform().SetPosition({0, 40, 0});  // now B is nearest to the deformer
    Frames(120);
    EXPECT_EQ(d->LastNearest(), b);
    EXPECT_GT(CellOf(root, 0).Position().y, 9.9f);
    EXPECT_GT(CellOf(root, 1).Position().y, 9.9f);
    EXPECT_FLOAT_EQ(CellOf(root, 2).Position().y, 0.0f);

    // A tie goes to the first in the list.
    a->transform().SetPosition({30, 0, 0});
    Frames(1);
    EXPECT_EQ(d->LastNearest(), b);
}

TEST_F(MultiEffectorTest, DeadEffectorsAreSkipped) {
    auto* root = MakeField({{1, 0, 0}});
    auto* a = MakeEffector({0, 0, 0});
    auto* d = AddDeformer(root, {a, nullptr}, EffectorsMode::Summary);
    Frames(120);
    EXPECT_GT(CellOf(root, 0).Position().y, 9.9f);
    engine::GameObject::Destroy(&a->gameObject());
    Frames(10);
    const float y = CellOf(root, 0).Position().y;
    d->Mode = EffectorsMode::Nearest;
    Frames(10);
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().y, y);
    EXPECT_EQ(d->LastNearest(), nullptr);
}

using ScaleDeformerTest = DeformFixture;

TEST_F(ScaleDeformerTest, NearCellsGrowAndReturnToTheirOwnNonUniformStartScale) {
    auto* root = MakeField({{1, 0, 0}, {9, 0, 0}});
    CellOf(root, 0).SetLocalScale({1, 2, 3});
    auto* effector = MakeEffector({0, 0, 0});
    auto* d = root->AddComponent<ObjectScaleEffectorDeformer>();
    d->ScaleY = 4.0f;
    d->SetEffector(effector->transform());
    Frames(300);
    EXPECT_NEAR(CellOf(root, 0).LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(CellOf(root, 0).LocalScale().y, 6.0f, 1e-3f);
    EXPECT_NEAR(CellOf(root, 0).LocalScale().z, 3.0f, 1e-4f);
    EXPECT_EQ(CellOf(root, 1).LocalScale(), Vec3(1, 1, 1));

    effector->transform().SetPosition({0, -50, 0});
    Frames(300);
    const Vec3 s = CellOf(root, 0).LocalScale();
    EXPECT_NEAR(s.x, 1.0f, 1e-3f);
    EXPECT_NEAR(s.y, 2.0f, 1e-3f);
    EXPECT_NEAR(s.z, 3.0f, 1e-3f);
}

TEST_F(ScaleDeformerTest, MultiplierScalesTheStartScaleAndInversionGrowsTheFarCells) {
    auto* root = MakeField({{1, 0, 0}, {9, 0, 0}});
    CellOf(root, 0).SetLocalScale({1, 2, 3});
    auto* effector = MakeEffector({0, 0, 0});
    auto* d = root->AddComponent<ObjectScaleEffectorDeformer>();
    d->ScaleX = d->ScaleY = d->ScaleZ = 2.0f;
    d->UseAsMultiplier = true;
    d->SetEffector(effector->transform());
    Frames(300);
    const Vec3 s = CellOf(root, 0).LocalScale();
    EXPECT_NEAR(s.x, 2.0f, 1e-3f);
    EXPECT_NEAR(s.y, 4.0f, 1e-3f);
    EXPECT_NEAR(s.z, 6.0f, 1e-3f);

    effector->Inverted = true;
    Frames(300);
    EXPECT_NEAR(CellOf(root, 0).LocalScale().y, 2.0f, 1e-3f);
    EXPECT_NEAR(CellOf(root, 1).LocalScale().y, 2.0f, 1e-3f);
    EXPECT_TRUE(d->InvertedEffector);
}

}  // namespace
}  // namespace deformtest
