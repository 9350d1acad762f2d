#include <gtest/gtest.h>

#include "engine/render/Canvas2D.h"

namespace engine {
namespace {

float Area(const Canvas2D& canvas) {
    float area = 0;
    const auto& v = canvas.Vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 a = v[i + 1].Position - v[i].Position, b = v[i + 2].Position - v[i].Position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

Vec2 Min(const Canvas2D& c) {
    Vec2 m(1e9f);
    for (const CanvasVertex& v : c.Vertices()) m = glm::min(m, v.Position);
    return m;
}
Vec2 Max(const Canvas2D& c) {
    Vec2 m(-1e9f);
    for (const CanvasVertex& v : c.Vertices()) m = glm::max(m, v.Position);
    return m;
}

// Radial fills sweep by angle in the rect's normalised square, so their area share equals the amount at
// every eighth of a turn (the corners); linear fills are exact everywhere.
TEST(Canvas2D, FillMethodsCoverTheFilledShare) {
    struct Case {
        FillMethod Fill;
        float Amount;
        int Origin;
    };
    const Case cases[] = {{FillMethod::None, 0.3f, 0},        {FillMethod::Horizontal, 0.25f, 0},
                          {FillMethod::Horizontal, 0.25f, 1}, {FillMethod::Vertical, 0.6f, 0},
                          {FillMethod::Radial360, 0.125f, 0}, {FillMethod::Radial360, 0.625f, 2},
                          {FillMethod::Radial360, 1.0f, 0},   {FillMethod::Horizontal, 0.0f, 0}};
    for (const Case& c : cases) {
        Canvas2D canvas;
        RectStyle style;
        style.Fill = c.Fill;
        style.FillAmount = c.Amount;
        style.FillOrigin = c.Origin;
        canvas.DrawRect({100, 200}, {200, 100}, style);
        float expected = 20000 * (c.Fill == FillMethod::None ? 1.0f : c.Amount);
        EXPECT_NEAR(Area(canvas), expected, 1.0f) << int(c.Fill) << " " << c.Amount;
    }
}

TEST(Canvas2D, FillOriginsAndDirections) {
    Canvas2D h;
    RectStyle style;
    style.Fill = FillMethod::Horizontal;
    style.FillAmount = 0.5f;
    style.FillOrigin = 1;  // from the right
    h.DrawRect({0, 0}, {100, 50}, style);
    EXPECT_NEAR(Min(h).x, 50, 1e-3f);
    EXPECT_NEAR(h.Vertices()[0].Uv.x, 0.5f, 1e-4f);  // the texture is cropped, not squeezed

    Canvas2D v;
    style.Fill = FillMethod::Vertical;
    style.FillOrigin = 0;  // from the bottom (larger y on screen)
    v.DrawRect({0, 0}, {100, 50}, style);
    EXPECT_NEAR(Min(v).y, 25, 1e-3f);
    EXPECT_NEAR(Max(v).y, 50, 1e-3f);

    // A quarter radial fill from the bottom, clockwise on screen, covers the bottom-left quadrant.
    Canvas2D r;
    style.Fill = FillMethod::Radial360;
    style.FillAmount = 0.25f;
    style.FillOrigin = 0;
    style.Clockwise = true;
    r.DrawRect({0, 0}, {100, 100}, style);
    EXPECT_NEAR(Max(r).x, 50, 1e-3f);
    EXPECT_NEAR(Min(r).y, 50, 1e-3f);
}

// A pie is cut from the ellipse inside the rect: its share of the ellipse is the fill amount, it never
// reaches the rect's corners, and it sweeps from the same origins as the rect fill.
TEST(Canvas2D, PieSweepsTheInscribedEllipse) {
    const float ellipse = 3.14159265f * 100 * 50;
    for (float amount : {0.25f, 0.6f, 1.0f}) {
        Canvas2D c;
        RectStyle style;
        style.Fill = FillMethod::Radial360;
        style.FillAmount = amount;
        c.DrawPie({0, 0}, {200, 100}, style);
        EXPECT_NEAR(Area(c) / (ellipse * amount), 1.0f, 0.01f) << amount;
        for (const CanvasVertex& v : c.Vertices()) {
            Vec2 d = (v.Position - Vec2(100, 50)) / Vec2(100, 50);
            EXPECT_LE(glm::length(d), 1.0f + 1e-4f);
        }
    }
    Canvas2D quarter;
    RectStyle style;
    style.Fill = FillMethod::Radial360;
    style.FillAmount = 0.25f;  // from the bottom, clockwise on screen: the bottom-left quarter
    quarter.DrawPie({0, 0}, {100, 100}, style);
    EXPECT_NEAR(Max(quarter).x, 50, 1e-3f);
    EXPECT_NEAR(Min(quarter).y, 50, 1e-3f);
    Canvas2D none;
    style.FillAmount = 0;
    none.DrawPie({0, 0}, {100, 100}, style);
    EXPECT_TRUE(none.Vertices().empty());
}

TEST(Canvas2D, RotationTurnsCounterClockwiseAboutThePivot) {
    Canvas2D canvas;
    RectStyle style;
    style.RotationDeg = 90;
    canvas.DrawRect({0, 0}, {100, 20}, style);  // centred pivot: becomes a 20 wide, 100 tall bar
    EXPECT_NEAR(Min(canvas).x, 40, 1e-3f);
    EXPECT_NEAR(Max(canvas).x, 60, 1e-3f);
    EXPECT_NEAR(Min(canvas).y, -40, 1e-3f);
    // The right end of the bar (uv.x = 1) turns to the top of the screen.
    for (const CanvasVertex& v : canvas.Vertices())
        if (v.Uv.x > 0.5f) {
            EXPECT_LT(v.Position.y, 10);
        }
}

TEST(Canvas2D, BatchesSplitOnTextureAndClip) {
    Canvas2D canvas;
    RectStyle solid, textured;
    textured.Texture = 3;
    canvas.DrawRect({0, 0}, {10, 10}, solid);
    canvas.DrawRect({20, 0}, {10, 10}, solid);
    canvas.DrawRect({40, 0}, {10, 10}, textured);
    canvas.PushClip({0, 0}, {100, 100});
    canvas.PushClip({50, 50}, {100, 100});
    canvas.DrawRect({60, 60}, {10, 10}, textured);
    canvas.PopClip();
    canvas.PopClip();
    canvas.DrawRect({0, 0}, {0, 10}, solid);  // empty: no triangles
    const auto& batches = canvas.Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].Count, 12u);
    EXPECT_TRUE(batches[2].Clipped);
    EXPECT_EQ(batches[2].Clip, Vec4(50, 50, 50, 50));  // nested clips intersect
}

TEST(Canvas2D, TextIsAlignedInsideItsBox) {
    std::unique_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!font) GTEST_SKIP() << "DejaVu font missing";
    struct Case {
        TextAlignH H;
        TextAlignV V;
        float ExpectedCentreX, ExpectedCentreY;
    };
    const float boxX = 100, boxY = 100, boxW = 400, boxH = 300;
    TextStyle style;
    style.Size = 30;
    Vec2 size = font->Measure("Щит", style.Size);
    const Case cases[] = {{TextAlignH::Left, TextAlignV::Top, boxX + size.x / 2, boxY + size.y / 2},
                          {TextAlignH::Center, TextAlignV::Middle, boxX + boxW / 2, boxY + boxH / 2},
                          {TextAlignH::Right, TextAlignV::Bottom, boxX + boxW - size.x / 2, boxY + boxH - size.y / 2}};
    for (const Case& c : cases) {
        Canvas2D canvas;
        style.AlignH = c.H;
        style.AlignV = c.V;
        canvas.DrawText(*font, "Щит", {boxX, boxY}, {boxW, boxH}, style);
        ASSERT_EQ(canvas.Vertices().size(), 18u);  // three glyphs
        ASSERT_EQ(canvas.Batches().size(), 1u);
        EXPECT_EQ(canvas.Batches()[0].TextFont, font.get());
        Vec2 centre = (Min(canvas) + Max(canvas)) * 0.5f;
        EXPECT_NEAR(centre.x, c.ExpectedCentreX, 4.0f);
        EXPECT_NEAR(centre.y, c.ExpectedCentreY, 8.0f);  // ink sits inside the line box, not centred on it
    }
}

// The outline is the same glyphs in its colour, shifted in eight directions and drawn before the text,
// which lands where it would without one; a transparent outline costs nothing.
TEST(Canvas2D, TextOutlineIsDrawnUnderTheGlyphs) {
    std::unique_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!font) GTEST_SKIP() << "DejaVu font missing";
    TextStyle style;
    style.Size = 30;
    style.TextColor = Color(1, 1, 1, 1);
    Canvas2D plain;
    plain.DrawText(*font, "Ab", {10, 10}, {200, 50}, style);
    const size_t glyphVerts = plain.Vertices().size();
    ASSERT_EQ(glyphVerts, 12u);

    style.OutlineWidth = 3;
    style.OutlineColor = Color(0, 0, 0, 0.5f);
    Canvas2D outlined;
    outlined.DrawText(*font, "Ab", {10, 10}, {200, 50}, style);
    const auto& v = outlined.Vertices();
    ASSERT_EQ(v.size(), glyphVerts * 9);
    ASSERT_EQ(outlined.Batches().size(), 1u);
    for (size_t i = 0; i < glyphVerts * 8; ++i) ASSERT_EQ(v[i].VertexColor, style.OutlineColor) << i;
    Vec2 lo = v[0].Position, hi = v[0].Position;
    for (size_t i = 0; i < glyphVerts * 8; ++i) {
        lo = glm::min(lo, v[i].Position);
        hi = glm::max(hi, v[i].Position);
    }
    EXPECT_NEAR(lo.x, Min(plain).x - 3, 1e-3f);
    EXPECT_NEAR(hi.y, Max(plain).y + 3, 1e-3f);
    for (size_t i = 0; i < glyphVerts; ++i) {
        EXPECT_EQ(v[glyphVerts * 8 + i].Position, plain.Vertices()[i].Position) << i;
        EXPECT_EQ(v[glyphVerts * 8 + i].VertexColor, style.TextColor) << i;
    }

    style.OutlineColor[3] = 0;
    Canvas2D invisible;
    invisible.DrawText(*font, "Ab", {10, 10}, {200, 50}, style);
    EXPECT_EQ(invisible.Vertices().size(), glyphVerts);
}

}  // namespace
}  // namespace engine
