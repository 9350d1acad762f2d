// The material animators: colour by height and texture offset over time.
#include "DeformFixture.h"
#include "deform/ColorByHeight.h"
#include "deform/MaterialOffsetAnimator.h"
#include "engine/render/scene/MeshRenderer.h"

namespace deformtest {
namespace {

using Quorlin::Casual::SDK::MaterialOffsetAnimator;
using Quorlin::Casual::SDK::OffsetAxis;
using Quorlin::Dunmarrow::ColorByHeight;

const engine::Color LOW{0, 0, 1, 1};
const engine::Color HIGH{1, 0.5f, 0, 0};

class ColorByHeightTest : public DeformFixture {
protected:
    // A parent with a renderer and cells with renderers at the given heights.
    ColorByHeight* MakeTinted(const std::vector<float>& heights, float maxHeight, float offset = 0.0f) {
        std::vector<Vec3> positions;
        for (float y : heights) positions.push_back({0, y, 0});
        root = MakeField(positions);
        for (int i = 0; i < root->transform().ChildCount(); ++i)
            renderers.push_back(CellOf(root, i).gameObject().AddComponent<engine::MeshRenderer>());
        auto* c = root->AddComponent<ColorByHeight>();
        c->DefaultColor = LOW;
        c->MaxColor = HIGH;
        c->MaxHeight = maxHeight;
        c->HeightOffset = offset;
        return c;
    }
    engine::Color ColorOf(int i) const { return renderers[i]->GetColor("_BaseColor", engine::Color(-1)); }

    engine::GameObject* root = nullptr;
    std::vector<engine::MeshRenderer*> renderers;
};

void ExpectColor(const engine::Color& got, const engine::Color& want) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 1e-5f) << "channel " << c;
}

TEST_F(ColorByHeightTest, ColourFollowsHeightAndClampsOutsideTheRange) {
    auto* c = MakeTinted({5, -1, 20, 0}, 10.0f);
    Frames(1);
    ASSERT_EQ(c->RendererCount(), 4u);
    ExpectColor(ColorOf(0), (LOW + HIGH) * 0.5f);
    ExpectColor(ColorOf(1), LOW);
    ExpectColor(ColorOf(2), HIGH);
    ExpectColor(ColorOf(3), LOW);
    // Each renderer has its own material instance: raising one cell retints only that one.
    CellOf(root, 3).SetPosition({0, 2.5f, 0});
    Frames(1);
    ExpectColor(ColorOf(3), LOW + (HIGH - LOW) * 0.25f);
    ExpectColor(ColorOf(1), LOW);
}

// A settled cell is not re-tinted every frame, yet anything that changed its material since (another
// colour written, the material swapped, the property renamed, the colours edited) is tinted again.
TEST_F(ColorByHeightTest, ASettledCellIsTintedAgainAfterAnyOutsideChange) {
    auto* c = MakeTinted({5}, 10.0f);
    Frames(2);
    const engine::Color mid = (LOW + HIGH) * 0.5f;
    ExpectColor(ColorOf(0), mid);
    renderers[0]->SetColor("_BaseColor", engine::Color(0, 1, 0, 1));
    Frames(1);
    ExpectColor(ColorOf(0), mid);
    renderers[0]->MaterialInstance().SetMainTextureOffset({0.5f, 0});  // another change of the material
    renderers[0]->MaterialInstance().SetColor("_BaseColor", engine::Color(0, 1, 0, 1));
    renderers[0]->MaterialInstance().SetMainTextureOffset({0, 0});
    Frames(1);
    ExpectColor(ColorOf(0), mid);
    renderers[0]->SetSharedMaterial(std::make_shared<engine::Material>());
    Frames(1);
    ExpectColor(ColorOf(0), mid);
    c->MaxColor = LOW;
    Frames(1);
    ExpectColor(ColorOf(0), LOW);
    c->ColorName = "_EmissionColor";
    Frames(1);
    ExpectColor(renderers[0]->GetColor("_EmissionColor"), LOW);
}

// Settled cells are passed over, yet a move of the field's parent, a cell moved and put back, and a
// renderer gone from the middle of the field are all met in the next frame.
TEST_F(ColorByHeightTest, SettledCellsFollowMovesOfTheirParentAndLoseNoNeighbour) {
    auto* c = MakeTinted({0, 5, 10}, 10.0f);
    Frames(2);
    ExpectColor(ColorOf(1), (LOW + HIGH) * 0.5f);
    root->transform().SetPosition({0, 5, 0});
    Frames(1);
    ExpectColor(ColorOf(0), (LOW + HIGH) * 0.5f);
    ExpectColor(ColorOf(1), HIGH);
    EXPECT_FLOAT_EQ(c->HeightValue(0), 0.5f);
    CellOf(root, 0).SetPosition({0, 15, 0});
    CellOf(root, 0).SetPosition({0, 5, 0});  // back where it was: same colour, nothing written
    const uint64_t revision = renderers[0]->CurrentMaterial().Revision();
    Frames(1);
    EXPECT_EQ(renderers[0]->CurrentMaterial().Revision(), revision);
    engine::GameObject::Destroy(&renderers[1]->gameObject());
    Frames(1);
    CellOf(root, 1).SetPosition({0, -10, 0});  // the last cell, now second child
    Frames(1);
    ExpectColor(ColorOf(2), LOW);
    ExpectColor(ColorOf(0), (LOW + HIGH) * 0.5f);
}

TEST_F(ColorByHeightTest, HeightOffsetShiftsAndZeroMaxHeightSplitsAtTheOffset) {
    auto* c = MakeTinted({0, -3}, 10.0f, 5.0f);
    Frames(1);
    ExpectColor(ColorOf(0), (LOW + HIGH) * 0.5f);
    ExpectColor(ColorOf(1), LOW + (HIGH - LOW) * 0.2f);
    c->MaxHeight = 0.0f;
    Frames(1);
    ExpectColor(ColorOf(0), HIGH);
    ExpectColor(ColorOf(1), HIGH);
    c->HeightOffset = 0.0f;
    Frames(1);
    ExpectColor(ColorOf(0), LOW);
}

TEST_F(ColorByHeightTest, OtherColourPropertyAndMissingMaterialIndex) {
    engine::LogCapture log;
    auto* c = MakeTinted({10}, 10.0f);
    c->ColorName = "_EmissionColor";
    Frames(1);
    ExpectColor(renderers[0]->GetColor("_EmissionColor"), HIGH);
    EXPECT_FALSE(renderers[0]->CurrentMaterial().HasColor("_BaseColor"));

    auto* other = engine::GameObject::Create("Other");
    auto* r = other->AddComponent<engine::MeshRenderer>();
    other->AddComponent<ColorByHeight>()->MatID = 2;
    Frames(2);
    EXPECT_EQ(log.Count("material 2 does not exist"), 1);
    EXPECT_FALSE(r->HasMaterialInstance());
}

using MaterialOffsetTest = DeformFixture;

TEST_F(MaterialOffsetTest, OffsetFollowsGameTimeOnItsAxisAndPauseFreezesIt) {
    auto* object = engine::GameObject::Create("Scroller");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->MaterialInstance().SetMainTextureOffset({0.3f, 0.7f});
    auto* anim = object->AddComponent<MaterialOffsetAnimator>();
    anim->Axis = OffsetAxis::Y;
    Frames(60, 1.0f / 60.0f);  // one second
    const auto time = [&] { return static_cast<float>(eng.Time().time); };
    EXPECT_NEAR(anim->Offset, -0.1f * time(), 1e-5f);
    EXPECT_NEAR(renderer->CurrentMaterial().MainTextureOffset().y, -0.1f * time(), 1e-5f);
    EXPECT_FLOAT_EQ(renderer->CurrentMaterial().MainTextureOffset().x, 0.3f);  // the other axis is kept

    anim->PauseAnim(true);
    const float frozen = anim->Offset;
    Frames(60);
    EXPECT_FLOAT_EQ(anim->Offset, frozen);
    EXPECT_FLOAT_EQ(renderer->CurrentMaterial().MainTextureOffset().y, frozen);

    anim->PauseAnim(false);
    Frames(1);
    EXPECT_NEAR(anim->Offset, -0.1f * time(), 1e-5f);  // jumps to the value for the current time
    EXPECT_LT(anim->Offset, frozen - 0.09f);
}

TEST_F(MaterialOffsetTest, WithoutARendererItWarnsAndStillTracksTheOffset) {
    engine::LogCapture log;
    auto* anim = engine::GameObject::Create("Bare")->AddComponent<MaterialOffsetAnimator>();
    anim->Speed = 2.0f;
    Frames(30);
    EXPECT_TRUE(log.Contains("has no MeshRenderer"));
    EXPECT_EQ(anim->MaterialReference(), nullptr);
    EXPECT_NEAR(anim->Offset, 2.0f * static_cast<float>(eng.Time().time), 1e-5f);
}

}  // namespace
}  // namespace deformtest
