// Drawing half of UiSystem: turns laid-out elements into Canvas2D rectangles and text.
#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace engine {

void UiSystem::Render() {
    if (!_canvas2d) return;
    // Again, so that changes made after Animate (after-frame hooks, camera code) show this frame.
    Layout();
    for (const Element& e : _elements) DrawElement(e);
}

Font* UiSystem::FontFor(const UiText& text) const {
    Font* fallback = text.Bold && _boldFont ? _boldFont : _font;
    if (!text.Display || !_displayFont) return fallback;
    for (char32_t c : Utf8::Decode(text.Text))
        if (c > U' ' && !_displayFont->HasGlyph(c)) return fallback;
    return _displayFont;
}

void UiSystem::DrawElement(const Element& e) {
    if (e.Alpha <= 0.0f) return;
    GameObject& obj = e.Rect->gameObject();
    float screenH = static_cast<float>(_engine.Input().ScreenHeight());
    const UiRect& r = e.Rect->WorldRect();
    Vec2 size = r.Size * e.ScaleFactor;
    Vec2 topLeft{r.Min.x * e.ScaleFactor, screenH - (r.Min.y + r.Size.y) * e.ScaleFactor};

    const UiPartsCache::Parts& parts =
        e.Parts && obj.Components().size() == e.ComponentCount ? *e.Parts : _parts.Of(obj);
    Color tint{1.0f};
    Button* button = parts.FirstButton();
    if (button && !button->enabled()) button = nullptr;
    if (button) tint = button->CurrentTint();
    for (UiImage* img : parts.Images) {
        if (!img->enabled() || img->IsDestroyRequested() || !img->IsAlive()) continue;
        RectStyle style;
        style.Tint = img->Tint * tint;
        style.Tint[3] *= e.Alpha;
        const std::string& sprite = button ? button->CurrentSprite(img->Sprite) : img->Sprite;
        if (!sprite.empty() && _sprites) style.Texture = _sprites(sprite);
        style.Fill = img->Fill;
        style.FillAmount = math::Clamp01(img->FillAmount);
        style.FillOrigin = img->FillOrigin;
        style.Clockwise = img->FillClockwise;
        style.RotationDeg = img->RotationDeg;
        if (style.Tint[3] <= 0.0f) continue;
        // A radial fill without a sprite has no picture to cut its shape from: it is drawn as a pie of the
        // inscribed ellipse rather than a fan reaching the rect's corners.
        if (img->Fill == FillMethod::Radial360 && style.Texture == NO_TEXTURE) _canvas2d->DrawPie(topLeft, size, style);
        else _canvas2d->DrawRect(topLeft, size, style);
    }
    for (UiText* text : parts.Texts) {
        if (!text->enabled() || text->IsDestroyRequested() || !text->IsAlive() || text->Text.empty()) continue;
        Font* font = FontFor(*text);
        if (!font) continue;  // no font given: nothing to lay out with
        // Text scales with its element (a banner popping from scale 0), not only with the canvas.
        const Vec2& local = e.Rect->Frame().Scale;
        const float elementScale = std::min(std::fabs(local.x), std::fabs(local.y));
        if (elementScale < 1e-3f) continue;
        TextStyle style;
        style.Size = text->FontSize * e.ScaleFactor * elementScale;
        style.TextColor = text->TextColor;
        style.TextColor[3] *= e.Alpha;
        style.OutlineWidth = text->Outline * e.ScaleFactor * elementScale;
        style.OutlineColor = text->OutlineColor;
        style.OutlineColor[3] *= e.Alpha;
        style.AlignH = text->AlignH();
        style.AlignV = text->AlignV();
        style.Wrap = text->Wrap;
        _canvas2d->DrawText(*font, text->Text, topLeft, size, style);
    }
}

}  // namespace engine
