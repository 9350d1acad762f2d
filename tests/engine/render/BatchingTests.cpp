/*
 * Checks how draw items are grouped into instanced batches and how material slots choose between a
 * shared material and a private copy. Items go into the batcher with a mesh, a matrix, a tint, a
 * sorting order and a shadow flag, next to the material in use; Build then returns batches whose
 * keys hold what must match, while colours and texture transforms sit in the instances. Clear has
 * to come before the items of a new frame. The slot tests cover the other half: an edited slot
 * gets its own material, and the first test shows that such copies still share a batch.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawBatcher.h"
#include "engine/render/MaterialSlot.h"

namespace engine {
namespace {

constexpr MeshId CUBE = 1, CAPSULE = 2;

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1.0f), p); }

TEST(DrawBatcher, FourZonesOfCellsAndAHundredCharactersMakeTwoBatches) {
    auto cellMaterial = std::make_shared<Material>(ShaderKind::Lit, "Cell");
    cellMaterial->SetColor(Material::BASE_COLOR, math::Rgba(0.2f, 0.6f, 0.3f));
    Material botMaterial(ShaderKind::Lit, "Bot");
    // The 3600 slots start out pointing at one shared material.
    std::vector<MaterialSlot> cells(4 * 900, MaterialSlot(cellMaterial));
    DrawBatcher batcher;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the first one's storage
        // Without the clear, the second frame would hold 7400 items instead of 3700.
        batcher.Clear();
        for (size_t i = 0; i < cells.size(); ++i) {
            // Every seventh cell gets its own material, 515 of them (0, 7, ... 3598). They differ
            // from the shared one in colour alone, so they must not split the batch.
            if (i % 7 == 0) cells[i].Instance().SetColor(Material::BASE_COLOR, math::Rgba(1, 0, 0));
            // Cells fill rows of 30 through integer division: cell 31 lands at x = 1, z = 1.
            batcher.Add({CUBE, At(Vec3(float(i % 30), 0, float(i / 30))), Color(1.0f), 0, true}, cells[i].Current());
        }
        for (int b = 0; b < 100; ++b)
            batcher.Add({CAPSULE, At(Vec3(float(b), 1, 0)), Color(1.0f), 0, true}, botMaterial);
        const auto& batches = batcher.Build({0, 10, -10});
        // A fatal check, because the lines below index both batches.
        ASSERT_EQ(batches.size(), 2u);
        EXPECT_EQ(batches[0]->Key.Mesh, CUBE);
        EXPECT_EQ(batches[0]->Instances.size(), 3600u);
        EXPECT_EQ(batches[1]->Instances.size(), 100u);
        EXPECT_EQ(batcher.ItemCount(), 3700u);
        // Per-renderer colours travel with the instance, not the batch.
        EXPECT_EQ(batches[0]->Instances[0].BaseColor, math::Rgba(1, 0, 0));
        // Cell 0 is a multiple of seven and turned red; cell 1 still shows the shared green.
        EXPECT_EQ(batches[0]->Instances[1].BaseColor, math::Rgba(0.2f, 0.6f, 0.3f));
    }
}

// Each item after the first changes one property against it: shader kind, texture, then shadow
// casting. With the meshless item dropped, five adds give four batches.
TEST(DrawBatcher, SplitsByKindTextureAndShadowCasting) {
    Material lit(ShaderKind::Lit), unlit(ShaderKind::Unlit), textured(ShaderKind::Lit);
    textured.SetMainTexture(5);
    DrawBatcher batcher;
    batcher.Add({CUBE, At({0, 0, 0}), Color(1.0f), 0, true}, lit);
    batcher.Add({CUBE, At({1, 0, 0}), Color(1.0f), 0, true}, unlit);
    batcher.Add({CUBE, At({2, 0, 0}), Color(1.0f), 0, true}, textured);
    batcher.Add({CUBE, At({3, 0, 0}), Color(1.0f), 0, false}, lit);
    batcher.Add({NO_MESH, At({4, 0, 0}), Color(1.0f), 0, true}, lit);  // nothing to draw: dropped
    EXPECT_EQ(batcher.Build({0, 0, 0}).size(), 4u);
}

// The capsule is the nearest glass item but has order -1, so it is drawn before the cubes. The
// cubes share order 0 and merge into one batch, sorted inside by distance: 9, then 2.
TEST(DrawBatcher, TransparentDrawsComeLastBySortingOrderThenFarToNear) {
    Material glass(ShaderKind::Transparent), solid(ShaderKind::Lit);
    DrawBatcher batcher;
    batcher.Add({CUBE, At({0, 0, 2}), Color(1.0f), 0, true}, glass);
    batcher.Add({CUBE, At({0, 0, 9}), Color(1.0f), 0, true}, glass);
    batcher.Add({CAPSULE, At({0, 0, 1}), Color(1.0f), -1, true}, glass);
    batcher.Add({CUBE, At({0, 0, 5}), Color(1.0f), 0, true}, solid);
    const auto& batches = batcher.Build({0, 0, 0});
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0]->Key.Kind, ShaderKind::Lit);
    EXPECT_EQ(batches[1]->Key.SortingOrder, -1);
    ASSERT_EQ(batches[2]->Instances.size(), 2u);
    // Column 3 of a glm matrix holds the translation, so its z is the item's depth here.
    EXPECT_FLOAT_EQ(batches[2]->Instances[0].Model[3].z, 9.0f);  // farthest first
    // The glass items asked for shadows, but a transparent batch turns the flag off.
    EXPECT_FALSE(batches[2]->Key.CastShadows);
}

TEST(DrawBatcher, InstanceCarriesTintEmissionAndTextureTransform) {
    Material m(ShaderKind::Lit);
    m.SetColor(Material::COLOR, math::Rgba(0.5f, 1, 1, 1));  // `_Color` is the fallback base colour
    m.SetColor(Material::EMISSION_COLOR, math::Rgba(0.1f, 0.2f, 0.3f, 1));
    m.SetMainTextureOffset({0.25f, -0.1f});
    m.SetMainTextureScale({2, 3});
    DrawBatcher batcher;
    batcher.Add({CUBE, Mat4(1.0f), math::Rgba(1, 0.5f, 1, 1), 0, true}, m);
    const InstanceData& d = batcher.Build({0, 0, 0})[0]->Instances[0];
    // Material colour times item tint, per channel: 0.5 x 1, 1 x 0.5, 1 x 1, 1 x 1.
    EXPECT_EQ(d.BaseColor, math::Rgba(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(d.Emission, math::Rgba(0.1f, 0.2f, 0.3f, 1));
    // Scale is packed in xy and offset in zw.
    EXPECT_EQ(d.UvScaleOffset, Vec4(2, 3, 0.25f, -0.1f));
}

// Follows the copy-on-write rule: the first Instance call clones the shared material for that
// slot, and from then on Current returns the clone.
TEST(MaterialSlot, InstanceIsCopiedOnceAndLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>(ShaderKind::Lit, "Cell");
    shared->SetColor(Material::BASE_COLOR, math::Rgba(0, 0, 1));
    MaterialSlot a(shared), b(shared);
    a.Instance().SetColor(Material::BASE_COLOR, math::Rgba(1, 0, 0));
    EXPECT_EQ(a.Current().BaseColor(), math::Rgba(1, 0, 0));
    EXPECT_EQ(b.Current().BaseColor(), math::Rgba(0, 0, 1));
    EXPECT_EQ(shared->BaseColor(), math::Rgba(0, 0, 1));
    EXPECT_EQ(a.Current().Name(), "Cell (Instance)");
    // Edits of the shared material reach slots without an instance only.
    shared->SetColor(Material::BASE_COLOR, math::Rgba(0, 1, 0));
    EXPECT_EQ(b.Current().BaseColor(), math::Rgba(0, 1, 0));
    EXPECT_EQ(a.Current().BaseColor(), math::Rgba(1, 0, 0));
    // A copied slot owns a separate instance.
    MaterialSlot c = a;
    c.Instance().SetColor(Material::BASE_COLOR, math::Rgba(1, 1, 0));
    // Slot c was copied while a had an instance; painting c yellow must leave a red.
    EXPECT_EQ(a.Current().BaseColor(), math::Rgba(1, 0, 0));
    // Assigning a shared material drops the instance.
    a.SetShared(shared);
    EXPECT_FALSE(a.HasInstance());
    EXPECT_EQ(a.Current().BaseColor(), math::Rgba(0, 1, 0));
    MaterialSlot empty;
    // A slot with no material still returns a usable one, with a white base colour.
    EXPECT_EQ(empty.Current().BaseColor(), Color(1.0f));
}

}  // namespace
}  // namespace engine
