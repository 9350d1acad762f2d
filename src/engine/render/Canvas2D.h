#pragma once
// Immediate 2D drawing for the interface: rectangles (solid or textured, rotated, partly filled) and text,
// recorded as triangles in canvas pixels (origin top left, y down) and drawn by the Renderer after the 3D
// scene. Recording is pure CPU; the interface toolkit can be tested without a window.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct RectStyle {
    Color Tint{1.0f};
    TextureId Texture = NO_TEXTURE;
    Vec4 UvRect{0, 0, 1, 1};  // u0, v0 (top), u1, v1 (bottom)
    float RotationDeg = 0;    // counter-clockwise on screen, about the pivot
    Vec2 Pivot{0.5f, 0.5f};   // fraction of the rect, from its top left
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;  // 0..1
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin = 0;
    bool Clockwise = true;  // radial only
};

struct TextStyle {
    float Size = 32.0f;  // pixels per em
    Color TextColor{1.0f};
    TextAlignH AlignH = TextAlignH::Left;
    TextAlignV AlignV = TextAlignV::Top;
    bool Wrap = true;          // wrap at the box width
    float LineSpacing = 1.0f;  // multiplies the font's line height
    // A dark rim keeps light text readable on a light background: the glyphs drawn first in this
    // colour, shifted this many pixels in eight directions. Off at zero width or zero alpha.
    float OutlineWidth = 0.0f;
    Color OutlineColor{0.0f, 0.0f, 0.0f, 0.0f};
};

struct CanvasVertex {
    Vec2 Position;  // canvas pixels
    Vec2 Uv;        // texture 0..1, or atlas pixels for text (the atlas may grow mid-frame)
    Color VertexColor;
};

struct CanvasBatch {
    TextureId Texture = NO_TEXTURE;  // rectangles; none = solid colour
    Font* TextFont = nullptr;        // text: the font whose atlas to sample (not owned)
    size_t First = 0, Count = 0;     // vertex range, triangles
    bool Clipped = false;
    Vec4 Clip{0, 0, 0, 0};  // x, y, width, height in canvas pixels
};

class Canvas2D {
public:
    void Clear();
    void DrawRect(const Vec2& topLeft, const Vec2& size, const RectStyle& style = {});
    // The ellipse inscribed in the rect, swept like a Radial360 fill (whole when the style has no radial
    // fill): gauges and round icons without a sprite to give them their shape.
    void DrawPie(const Vec2& topLeft, const Vec2& size, const RectStyle& style = {});
    // Lays out and draws UTF-8 text inside the box. The font must outlive the frame's drawing.
    void DrawText(Font& font, std::string_view utf8, const Vec2& topLeft, const Vec2& boxSize,
                  const TextStyle& style = {});
    // Clips later drawing to the intersection with the rectangle, until the matching PopClip.
    void PushClip(const Vec2& topLeft, const Vec2& size);
    void PopClip();

    const std::vector<CanvasVertex>& Vertices() const { return _vertices; }
    const std::vector<CanvasBatch>& Batches() const { return _batches; }

private:
    void BeginBatch(TextureId texture, Font* font);
    void PushTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c);
    // One colour's quads of laid-out lines, the box's top-left at `topLeft`.
    void PushTextQuads(Font& font, const std::vector<TextLine>& lines, const Vec2& topLeft, const Vec2& boxSize,
                       const TextStyle& style, const Color& color);

    std::vector<CanvasVertex> _vertices;
    std::vector<CanvasBatch> _batches;
    std::vector<Vec4> _clips;
};

}  // namespace engine
