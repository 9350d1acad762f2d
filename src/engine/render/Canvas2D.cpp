#include "engine/render/Canvas2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Maps rect-local points (centre origin, y up) to canvas pixels, applying the rotation about the pivot.
struct RectFrame {
    Vec2 Centre, Half, PivotPx;
    float Cos = 1, Sin = 0;
    Vec4 Uv;

    Vec2 ToCanvas(Vec2 local) const {
        Vec2 p{Centre.x + local.x, Centre.y - local.y};
        Vec2 d = p - PivotPx;
        // Counter-clockwise on a y-down screen is a negative angle in the raw coordinates.
        return PivotPx + Vec2(d.x * Cos + d.y * Sin, -d.x * Sin + d.y * Cos);
    }
    Vec2 ToUv(Vec2 local) const {
        float fx = Half.x > 0 ? (local.x + Half.x) / (2 * Half.x) : 0;
        float fy = Half.y > 0 ? (Half.y - local.y) / (2 * Half.y) : 0;
        return {Uv.x + (Uv.z - Uv.x) * fx, Uv.y + (Uv.w - Uv.y) * fy};
    }
};

// The point where the ray from the centre at `angle` (radians, y up) leaves the rect.
Vec2 BoundaryPoint(Vec2 half, float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return d * std::min(tx, ty);
}
}  // namespace

void Canvas2D::Clear() {
    _vertices.clear();
    _batches.clear();
    _clips.clear();
}

void Canvas2D::BeginBatch(TextureId texture, Font* font) {
    bool clipped = !_clips.empty();
    Vec4 clip = clipped ? _clips.back() : Vec4(0);
    if (!_batches.empty()) {
        CanvasBatch& last = _batches.back();
        if (last.Texture == texture && last.TextFont == font && last.Clipped == clipped && last.Clip == clip) return;
        if (last.Count == 0) {
            last = CanvasBatch{texture, font, _vertices.size(), 0, clipped, clip};
            return;
        }
    }
    _batches.push_back(CanvasBatch{texture, font, _vertices.size(), 0, clipped, clip});
}

void Canvas2D::PushTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c) {
    _vertices.insert(_vertices.end(), {a, b, c});
    _batches.back().Count += 3;
}

void Canvas2D::DrawRect(const Vec2& topLeft, const Vec2& size, const RectStyle& style) {
    float amount = math::Clamp01(style.FillAmount);
    if (style.Fill != FillMethod::None && amount <= 0) return;
    if (size.x == 0 || size.y == 0) return;
    BeginBatch(style.Texture, nullptr);

    RectFrame f;
    f.Half = size * 0.5f;
    f.Centre = topLeft + f.Half;
    f.PivotPx = topLeft + size * style.Pivot;
    f.Cos = std::cos(style.RotationDeg * math::DEG2RAD);
    f.Sin = std::sin(style.RotationDeg * math::DEG2RAD);
    f.Uv = style.UvRect;
    auto vert = [&](Vec2 local) { return CanvasVertex{f.ToCanvas(local), f.ToUv(local), style.Tint}; };

    if (style.Fill == FillMethod::Radial360 && amount < 1.0f) {
        // Origins bottom, right, top, left as angles in a y-up frame; the sweep runs clockwise by default.
        static constexpr float ORIGIN_DEG[4] = {-90, 0, 90, 180};
        float start = ORIGIN_DEG[std::clamp(style.FillOrigin, 0, 3)] * math::DEG2RAD;
        float sweep = amount * 2 * math::PI * (style.Clockwise ? -1.0f : 1.0f);
        float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
        // The sweep runs in the rect's normalised square (then stretched), so the fill amount is the share
        // of the area and 0.125 from the bottom always reaches a corner. Splitting at the corners keeps
        // each fan edge on one side of the rect.
        std::vector<float> angles{lo, hi};
        const float cornerBase = math::PI * 0.25f;
        const float corners[4] = {cornerBase, math::PI - cornerBase, math::PI + cornerBase, 2 * math::PI - cornerBase};
        for (float c : corners)
            for (float k = -2; k <= 2; ++k) {
                float a = c + k * 2 * math::PI;
                if (a > lo && a < hi) angles.push_back(a);
            }
        std::sort(angles.begin(), angles.end());
        CanvasVertex centre = vert({0, 0});
        for (size_t i = 0; i + 1 < angles.size(); ++i)
            PushTriangle(centre, vert(BoundaryPoint({1, 1}, angles[i]) * f.Half),
                         vert(BoundaryPoint({1, 1}, angles[i + 1]) * f.Half));
        return;
    }

    // Local bounds (y up) of the visible part for linear fills.
    float x0 = -f.Half.x, x1 = f.Half.x, y0 = -f.Half.y, y1 = f.Half.y;
    if (style.Fill == FillMethod::Horizontal) {
        float w = 2 * f.Half.x * amount;
        if (style.FillOrigin == 1) x0 = x1 - w;
        else x1 = x0 + w;
    } else if (style.Fill == FillMethod::Vertical) {
        float h = 2 * f.Half.y * amount;
        if (style.FillOrigin == 1) y0 = y1 - h;
        else y1 = y0 + h;
    }
    CanvasVertex tl = vert({x0, y1}), tr = vert({x1, y1}), br = vert({x1, y0}), bl = vert({x0, y0});
    PushTriangle(tl, tr, br);
    PushTriangle(tl, br, bl);
}

void Canvas2D::DrawText(Font& font, std::string_view utf8, const Vec2& topLeft, const Vec2& boxSize,
                        const TextStyle& style) {
    if (utf8.empty() || style.Size <= 0) return;
    std::vector<TextLine> lines = font.WrapLines(utf8, style.Size, style.Wrap ? boxSize.x : 0);
    BeginBatch(NO_TEXTURE, &font);
    if (style.OutlineWidth > 0.0f && style.OutlineColor[3] > 0.0f) {
        const float w = style.OutlineWidth;
        const Vec2 rim[] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (const Vec2& shift : rim) PushTextQuads(font, lines, topLeft + shift, boxSize, style, style.OutlineColor);
    }
    PushTextQuads(font, lines, topLeft, boxSize, style, style.TextColor);
}

void Canvas2D::PushTextQuads(Font& font, const std::vector<TextLine>& lines, const Vec2& topLeft, const Vec2& boxSize,
                             const TextStyle& style, const Color& color) {
    const float lineHeight = font.LineHeight(style.Size) * style.LineSpacing;
    const float total = lineHeight * float(lines.size());
    float y = topLeft.y;
    if (style.AlignV == TextAlignV::Middle) y += (boxSize.y - total) * 0.5f;
    if (style.AlignV == TextAlignV::Bottom) y += boxSize.y - total;
    // Glyphs are cached at whole pixel sizes; scale their quads to the exact size asked for.
    const float px = std::max(1.0f, std::round(style.Size));
    const float k = style.Size / px;
    for (const TextLine& line : lines) {
        float x = topLeft.x;
        if (style.AlignH == TextAlignH::Center) x += (boxSize.x - line.Width) * 0.5f;
        if (style.AlignH == TextAlignH::Right) x += boxSize.x - line.Width;
        float baseline = y + font.Ascent(style.Size) + (lineHeight - font.LineHeight(style.Size)) * 0.5f;
        for (size_t i = 0; i < line.Text.size(); ++i) {
            char32_t c = line.Text[i];
            if (i > 0) x += font.Kerning(line.Text[i - 1], c, style.Size);
            const GlyphInfo& g = font.Glyph(c, px);
            if (g.Size.x > 0) {
                Vec2 p0{x + g.Offset.x * k, baseline + g.Offset.y * k};
                Vec2 p1 = p0 + g.Size * k;
                Vec2 uv0{float(g.AtlasX), float(g.AtlasY)};
                Vec2 uv1 = uv0 + g.Size;
                CanvasVertex a{p0, uv0, color}, b{{p1.x, p0.y}, {uv1.x, uv0.y}, color}, cc{p1, uv1, color},
                    d{{p0.x, p1.y}, {uv0.x, uv1.y}, color};
                PushTriangle(a, b, cc);
                PushTriangle(a, cc, d);
            }
            x += font.Advance(c, style.Size);
        }
        y += lineHeight;
    }
}

void Canvas2D::PushClip(const Vec2& topLeft, const Vec2& size) {
    Vec4 r{topLeft.x, topLeft.y, std::max(0.0f, size.x), std::max(0.0f, size.y)};
    if (!_clips.empty()) {
        const Vec4& o = _clips.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.z, o.x + o.z), y1 = std::min(r.y + r.w, o.y + o.w);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    _clips.push_back(r);
}

void Canvas2D::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

void Canvas2D::DrawPie(const Vec2& topLeft, const Vec2& size, const RectStyle& style) {
    float amount = style.Fill == FillMethod::Radial360 ? math::Clamp01(style.FillAmount) : 1.0f;
    if (amount <= 0 || size.x == 0 || size.y == 0) return;
    BeginBatch(style.Texture, nullptr);
    RectFrame f;
    f.Half = size * 0.5f;
    f.Centre = topLeft + f.Half;
    f.PivotPx = topLeft + size * style.Pivot;
    f.Cos = std::cos(style.RotationDeg * math::DEG2RAD);
    f.Sin = std::sin(style.RotationDeg * math::DEG2RAD);
    f.Uv = style.UvRect;
    auto vert = [&](Vec2 local) { return CanvasVertex{f.ToCanvas(local), f.ToUv(local), style.Tint}; };
    // Same origins and sense as the rect sweep; on an ellipse the swept angle is also the share of area.
    static constexpr float ORIGIN_DEG[4] = {-90, 0, 90, 180};
    const float start = ORIGIN_DEG[std::clamp(style.FillOrigin, 0, 3)] * math::DEG2RAD;
    const float sweep = amount * 2 * math::PI * (style.Clockwise ? -1.0f : 1.0f);
    // Enough segments that the rim reads round at interface sizes (a full turn in 64 steps).
    const int segments = std::max(2, static_cast<int>(std::ceil(64.0f * amount)));
    CanvasVertex centre = vert({0, 0});
    auto rim = [&](int i) {
        float a = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        return vert({std::cos(a) * f.Half.x, std::sin(a) * f.Half.y});
    };
    CanvasVertex prev = rim(0);
    for (int i = 1; i <= segments; ++i) {
        CanvasVertex next = rim(i);
        PushTriangle(centre, prev, next);
        prev = next;
    }
}

}  // namespace engine
