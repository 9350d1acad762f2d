// The single-effector field deformer: cells in reach rise by the falloff and settle back once the effector
// has passed; the reach boundary, inversion and reach 0; activity and the missing-effector failure.
#include <cmath>
#include <vector>

#include "DeformFixture.h"
#include "deform/ObjectTransformEffectorDeformer.h"

namespace deformtest {
namespace {

class EffectorDeformerTest : public DeformFixture {
protected:
    // A zone-like deformer added at run time: translate 10 up, effector set, switched on.
    ObjectTransformEffectorDeformer* AddDeformer(engine::GameObject* root, EffectorVal* effector, bool active = true) {
        auto* d = root->AddComponent<ObjectTransformEffectorDeformer>();
        d->TranslateY = 10.0f;
        d->SetEffector(effector->transform());
        d->Activate(active);
        return d;
    }
};

TEST_F(EffectorDeformerTest, NearCellsRiseFarCellsStayAndRaisedCellsSettleBackAtTheSameRate) {
    // Rest positions 2 and 5 units from the effector; reach 3, flat falloff, rate 10 per second.
    auto* root = MakeField({{2, 0, 0}, {5, 0, 0}});
    auto* effector = MakeEffector({0, 0, 0});
    AddDeformer(root, effector);
    const float t = 10.0f * DT;

    Frames(1);
    EXPECT_NEAR(CellOf(root, 0).Position().y, 10.0f * t, 1e-4f);
    EXPECT_FLOAT_EQ(CellOf(root, 1).Position().y, 0.0f);

    Frames(119);
    const float raised = CellOf(root, 0).Position().y;
    EXPECT_NEAR(raised, 10.0f * (1.0f - std::pow(1.0f - t, 120.0f)), 1e-3f);
    EXPECT_GT(raised, 9.99f);
    EXPECT_FLOAT_EQ(CellOf(root, 1).Position().y, 0.0f);
    // Only y moves: the cell stays on the line from its rest position along the translate vector.
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().x, 2.0f);

    effector->transform().SetPosition({0, -50, 0});  // parked after an attack
    Frames(1);
    EXPECT_NEAR(CellOf(root, 0).Position().y, raised * (1.0f - t), 1e-3f);
    Frames(200);
    EXPECT_NEAR(CellOf(root, 0).Position().y, 0.0f, 1e-3f);
}

TEST_F(EffectorDeformerTest, FalloffCurveScalesTheDisplacementByNormalisedDistance) {
    auto* root = MakeField({{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}});
    auto* effector = MakeEffector({0, 0, 0});
    effector->FallOffCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    auto* d = AddDeformer(root, effector);
    Frames(300);
    EXPECT_NEAR(d->DisplacedTarget(1).y, 5.0f, 1e-4f);
    EXPECT_NEAR(CellOf(root, 0).Position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(CellOf(root, 1).Position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(CellOf(root, 2).Position().y, 0.0f, 1e-3f);
}

// Cells far beyond the reach are decided from the squared distance; around the edge, and where the
// square overflows, the exact falloff still decides: every cell gets what FalloffAt and Displaces say.
TEST_F(EffectorDeformerTest, CellsAroundAndFarBeyondTheReachGetTheExactFalloff) {
    const std::vector<float> distances{2.999f, 3.0f, 3.001f, 3.003f, 3.01f, 100.0f, 1e19f, 2e19f};
    for (bool inverted : {false, true}) {
        std::vector<Vec3> cells;
        for (float x : distances) cells.push_back({x, 0, 0});
        auto* root = MakeField(cells);
        auto* effector = MakeEffector({0, 0, 0});
        effector->FallOffCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.25f);
        effector->Inverted = inverted;
        auto* d = AddDeformer(root, effector);
        Frames(1);
        const float t = 10.0f * DT;
        for (size_t i = 0; i < distances.size(); ++i) {
            const float dist = glm::distance(d->RestPosition(i), Vec3(0));
            const float target = 10.0f * effector->FalloffAt(dist);
            EXPECT_EQ(d->DisplacedTarget(i).y, target) << "inverted " << inverted << ", at " << distances[i];
            const float want = effector->Displaces(dist) ? target * t : 0.0f;
            EXPECT_NEAR(CellOf(root, int(i)).Position().y, want, 1e-5f)
                << "inverted " << inverted << ", at " << distances[i];
        }
        engine::GameObject::Destroy(root);
        engine::GameObject::Destroy(&effector->gameObject());
        Frames(1);
    }
}

TEST_F(EffectorDeformerTest, EmptyFalloffCurveGivesEveryCellInReachTheFullTranslate) {
    auto* root = MakeField({{0.5f, 0, 0}, {2.9f, 0, 0}});
    auto* effector = MakeEffector({0, 0, 0});
    ASSERT_TRUE(effector->FallOffCurve.Empty());
    EXPECT_FLOAT_EQ(effector->FalloffAt(1.0f), 1.0f);  // read before the effector has started
    AddDeformer(root, effector);
    Frames(300);
    EXPECT_EQ(effector->FallOffCurve.Keys().size(), 2u);  // the flat default written at start
    EXPECT_NEAR(CellOf(root, 0).Position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(CellOf(root, 1).Position().y, 10.0f, 1e-3f);
}

TEST_F(EffectorDeformerTest, ReachBoundaryInversionAndZeroReach) {
    struct Case {
        float reach;
        bool inverted;
        float distance;
        bool displaced;
    };
    const Case cases[] = {
        {3, false, 3, true},  // exactly at the reach counts as inside
        {3, true, 3, false},  // ... and as not displaced when inverted
        {3, false, 3.01f, false}, {3, true, 3.01f, true},
        {0, false, 0, false},   // reach 0 reaches nothing, not even a cell at the effector
        {0, true, 0, true},     // inverted reach 0 displaces every cell
        {-1, false, 0, false},  // a negative reach is read as 0
        {NAN, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reach " + std::to_string(c.reach) + " inverted " + std::to_string(c.inverted) + " d " +
                     std::to_string(c.distance));
        EXPECT_EQ(EffectorVal::Displaces(c.distance, c.reach, c.inverted), c.displaced);
    }
}

TEST_F(EffectorDeformerTest, ZeroReachLetsRaisedCellsSettleAndInvertedZeroReachUsesTheCurveEnd) {
    auto* root = MakeField({{1, 0, 0}});
    auto* effector = MakeEffector({0, 0, 0});
    effector->FallOffCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.25f);
    AddDeformer(root, effector);
    Frames(300);
    ASSERT_GT(CellOf(root, 0).Position().y, 1.0f);

    effector->EffectorDistance = 0.0f;
    Frames(300);
    EXPECT_NEAR(CellOf(root, 0).Position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(CellOf(root, 0).Position().y));

    effector->Inverted = true;
    Frames(300);
    EXPECT_NEAR(CellOf(root, 0).Position().y, 2.5f, 1e-3f);  // curve end 0.25 of the translate 10
}

TEST_F(EffectorDeformerTest, InactiveOrDisabledDeformerLeavesTheCellsWhereTheyAre) {
    auto* root = MakeField({{1, 0, 0}});
    auto* effector = MakeEffector({0, 0, 0});
    auto* d = AddDeformer(root, effector, /*active=*/false);
    Frames(30);
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().y, 0.0f);

    d->Activate(true);
    Frames(60);
    const float raised = CellOf(root, 0).Position().y;
    ASSERT_GT(raised, 5.0f);
    effector->transform().SetPosition({0, -50, 0});
    d->Activate(false);
    Frames(30);
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().y, raised);

    d->Activate(true);
    d->SetEnabled(false);  // a jump disables the whole component of the zone left behind
    Frames(30);
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().y, raised);
}

// Cells at rest are remembered and skipped while nothing they depend on changes; whatever does change
// (a write from elsewhere, the frame time, the root's place, a new parent) brings them back in step.
TEST_F(EffectorDeformerTest, RestingCellsFollowOutsideMovesFrameTimeAndTheirRoot) {
    auto* root = MakeField({{5, 0, 0}, {6, 0, 0}});
    auto* effector = MakeEffector({0, 0, 0});
    AddDeformer(root, effector);
    Frames(3);
    engine::Transform& cell = CellOf(root, 0);
    ASSERT_FLOAT_EQ(cell.Position().y, 0.0f);

    cell.SetLocalPosition({5, 2, 0});  // pushed by something else (another deformer)
    Frames(1, 1.0f / 30.0f);           // and at another frame time
    EXPECT_NEAR(cell.Position().y, 2.0f * (1.0f - 10.0f / 30.0f), 1e-4f) << "stepped back towards rest";
    Frames(300);
    EXPECT_NEAR(cell.Position().y, 0.0f, 1e-4f);

    // The rest positions are world positions: cells of a moved root are pulled back to them.
    root->transform().SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_NEAR(cell.Position().y, 1.0f - 10.0f * DT, 1e-4f);
    Frames(300);
    EXPECT_NEAR(cell.Position().y, 0.0f, 1e-4f);

    // A cell moved to another parent is still stepped, through its world position.
    auto* other = engine::GameObject::Create("Other");
    other->transform().SetPosition({0, 3, 0});
    engine::Transform& second = CellOf(root, 1);
    second.SetParent(&other->transform(), true);
    second.SetPosition({6, 1, 0});
    Frames(1);
    EXPECT_NEAR(second.Position().y, 1.0f - 10.0f * DT, 1e-4f);
}

TEST_F(EffectorDeformerTest, FieldIsTheRootsChildrenAtStartInWorldSpace) {
    // A moved root: rest positions are world positions, and cells added after start are not deformed.
    auto* root = MakeField({{11, 0, 0}}, Vec3(10, 0, 0));
    auto* effector = MakeEffector({10, 0, 0});
    auto* d = AddDeformer(root, effector);
    Frames(1);
    ASSERT_EQ(d->CellCount(), 1u);
    EXPECT_EQ(d->RestPosition(0), Vec3(11, 0, 0));
    auto* late = engine::GameObject::Create("Late", &root->transform());
    late->transform().SetPosition({10, 0, 0});
    Frames(120);
    EXPECT_NEAR(CellOf(root, 0).Position().y, 10.0f, 1e-2f);
    EXPECT_NEAR(CellOf(root, 0).LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(late->transform().Position().y, 0.0f);
}

TEST_F(EffectorDeformerTest, MissingEffectorWarnsOnceAndDoesNothing) {
    engine::LogCapture log;
    auto* root = MakeField({{0, 0, 0}});
    auto* d = root->AddComponent<ObjectTransformEffectorDeformer>();
    d->Activate(true);
    Frames(10);
    EXPECT_EQ(log.Count("needs an effector"), 1);
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().y, 0.0f);

    // An effector object without EffectorVal is refused the same way.
    auto* bare = engine::GameObject::Create("Bare");
    d->SetEffector(bare->transform());
    Frames(10);
    EXPECT_EQ(log.Count("has no EffectorVal"), 1);
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().y, 0.0f);

    // Given before start (as the zone set-up does), it is still reported once, not again at start.
    auto* other = MakeField({{0, 0, 0}})->AddComponent<ObjectTransformEffectorDeformer>();
    other->SetEffector(bare->transform());
    other->Activate(true);
    Frames(10);
    EXPECT_EQ(log.Count("has no EffectorVal"), 2);
}

TEST_F(EffectorDeformerTest, DestroyedCellsAndEffectorAreSkipped) {
    auto* root = MakeField({{1, 0, 0}, {2, 0, 0}});
    auto* effector = MakeEffector({0, 0, 0});
    AddDeformer(root, effector);
    Frames(5);
    engine::GameObject::Destroy(&CellOf(root, 0).gameObject());
    Frames(5);
    ASSERT_EQ(root->transform().ChildCount(), 1);
    EXPECT_GT(CellOf(root, 0).Position().y, 0.0f);
    engine::GameObject::Destroy(&effector->gameObject());
    Frames(1);
    const float y = CellOf(root, 0).Position().y;
    Frames(5);
    EXPECT_FLOAT_EQ(CellOf(root, 0).Position().y, y);
}

}  // namespace
}  // namespace deformtest
