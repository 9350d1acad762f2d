// The ripple through a field: a front spreading from the centre over time, restarting on each enable.
#include <cmath>

#include "DeformFixture.h"
#include "deform/ObjectRippleDeformer.h"

namespace deformtest {
namespace {

class RippleTest : public DeformFixture {
protected:
    // A row of cells along x at 0, 2, 4, ..., under a root; the ripple is created switched off, as zones
    // author it, and switched on by the test.
    ObjectRippleDeformer* MakeRipple(int count) {
        std::vector<Vec3> positions;
        for (int i = 0; i < count; ++i) positions.push_back({2.0f * i, 0, 0});
        root = MakeField(positions);
        auto* r = root->AddComponent<ObjectRippleDeformer>();
        r->SetEnabled(false);
        r->Amplitude = 1.0f;
        r->Wavelength = 5.0f;  // not a multiple of the cell spacing, so no cell sits on a node
        r->Speed = 10.0f;
        r->Damping = 0.0f;
        return r;
    }
    float Height(int i) { return CellOf(root, i).LocalPosition().y; }

    engine::GameObject* root = nullptr;
};

TEST_F(RippleTest, FrontSpreadsOutwardsAndCellsAheadOfItStayAtRest) {
    auto* r = MakeRipple(10);  // cells out to 18 units
    Frames(5);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(Height(i), 0.0f);  // switched off: nothing moves

    r->SetEnabled(true);
    Frames(18);  // 0.3 s: the front is at 3 units
    EXPECT_NEAR(r->FrontRadius(), 3.0f, 1e-3f);
    EXPECT_NE(Height(0), 0.0f);
    EXPECT_NE(Height(1), 0.0f);
    for (int i = 2; i < 10; ++i) EXPECT_FLOAT_EQ(Height(i), 0.0f) << "cell " << i;

    Frames(102);  // 2 s: the front (20 units) has passed the last cell
    int moving = 0;
    float highest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        moving += Height(i) != 0.0f;
        highest = std::max(highest, std::abs(Height(i)));
        EXPECT_FLOAT_EQ(CellOf(root, i).LocalPosition().x, 2.0f * i);  // only along the axis
    }
    EXPECT_GE(moving, 8);
    EXPECT_LE(highest, 1.0f + 1e-5f);
    // The wave formula, for one cell: r = 6, s = 2.
    EXPECT_NEAR(Height(3), std::sin(2.0f * engine::math::PI / 5.0f * (10.0f * 2.0f - 6.0f)), 1e-3f);
}

TEST_F(RippleTest, DampingShrinksFarCrestsAndDisablingPutsCellsBack) {
    auto* r = MakeRipple(10);
    r->Damping = 0.5f;
    CellOf(root, 4).SetLocalPosition({8, 3, 0});  // a cell left raised by the effector deformer
    r->SetEnabled(true);
    float nearPeak = 0.0f, farPeak = 0.0f;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        nearPeak = std::max(nearPeak, std::abs(Height(1)));
        farPeak = std::max(farPeak, std::abs(Height(9)));
    }
    EXPECT_GT(nearPeak, 0.3f);
    EXPECT_LT(farPeak, 0.01f);
    EXPECT_NE(Height(4), 3.0f);
    EXPECT_NEAR(Height(4), 3.0f, 0.2f);  // it ripples about where it stood

    r->SetEnabled(false);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(Height(i), i == 4 ? 3.0f : 0.0f);

    r->SetEnabled(true);  // a new enable restarts the wave at the centre
    Frames(1);
    EXPECT_NEAR(r->FrontRadius(), 10.0f * DT, 1e-5f);
}

}  // namespace
}  // namespace deformtest
