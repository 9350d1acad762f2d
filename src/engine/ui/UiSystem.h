#pragma once
// Lays out every canvas, routes the primary pointer to interface elements and draws the canvases.
// Runs in Animate (so the game's after-frame code sees this frame's presses); headless runs give no
// Canvas2D and still lay out and hit-test, so scripted presses reach the same controls a person would.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiPartsCache.h"

namespace engine {

class Canvas;
class RectTransform;
class UiBehaviour;
class UiPointerHandler;
class UiText;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine, Canvas2D* canvas2d = nullptr);
    ~UiSystem() override;

    void SetCanvas2D(Canvas2D* canvas2d) { _canvas2d = canvas2d; }
    void SetFonts(Font* regular, Font* bold = nullptr, Font* display = nullptr) {
        _font = regular;
        _boldFont = bold;
        _displayFont = display;
    }
    // The face a label is drawn with: the display face for a Display label whose every character it
    // has, else the bold or regular face; null without fonts.
    Font* FontFor(const UiText& text) const;
    // Sprite name to texture; without one (or for unknown names) images draw solid.
    void SetSpriteResolver(std::function<TextureId(const std::string&)> resolver) { _sprites = std::move(resolver); }

    void Animate(float dtSec, float unscaledDtSec) override;
    void Render() override;
    void OnObjectDestroyed(GameObject& object) override;

    // Recomputes every rect from the current window size.
    void Layout();
    // The canvases enabled on active objects (Canvas joins on enable and leaves on disable).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Window-fraction centre of the topmost visible element with that object name (none when every
    // element of that name is inactive, transparent or shrunk to nothing).
    std::optional<Vec2> LocateElement(const std::string& name);
    // Whether the pointer is over a control (button, slider, page view) that would take a press.
    bool IsPointerOverInteractable();
    // The control with the keyboard focus (see UiKeyboardHandler), or null. SetFocus(nullptr) clears it.
    Component* FocusedControl() const { return _focused.Get(); }
    void SetFocus(Component* control);

    // One element in drawing order (after Layout).
    struct Element {
        RectTransform* Rect = nullptr;
        Canvas* Root = nullptr;    // the canvas it is drawn with
        float ScaleFactor = 1;     // canvas units to pixels
        float Alpha = 1;           // product of canvas group alphas
        bool Interactable = true;  // every canvas group above is interactable
        bool Raycast = false;      // takes presses
        // The object's interface parts as the layout found them, and its component count then (a
        // component added since makes them stale; removals wait for the end of the frame).
        const UiPartsCache::Parts* Parts = nullptr;
        size_t ComponentCount = 0;
    };
    const std::vector<Element>& Elements() const { return _elements; }
    // Seen on screen: some opacity left and a rect with area.
    static bool IsVisible(const Element& e);

private:
    struct Capture {
        Ref<Component> Handler;
        int Canvas = -1;  // index into _elements of the hit, for its scale
        float ScaleFactor = 1;
        Vec2 PressPixels{0, 0};
        Vec2 LastPixels{0, 0};
    };
    struct Ticker {
        Ref<Component> Owner;
        UiBehaviour* Hooks = nullptr;
    };
    void LayoutNode(GameObject& obj, const UiFrame& parent, Canvas* root, float scale, float alpha, bool interactable,
                    bool blocks, size_t list);
    // The next of the layout's per-canvas element lists (reused from layout to layout).
    size_t NewList();
    bool HasCanvasAbove(const Canvas& canvas);
    Vec2 PointerPixels() const;
    int HitAt(const Vec2& pixels) const;
    // The handler a hit leads to: the element's own or its nearest ancestor's, under the same canvas.
    Component* HandlerFor(int element, bool wantsDrag = false, GameObject* above = nullptr) const;
    void RoutePointer(float unscaledDt);
    void SendDown(Component* handler, const Element& e, const Vec2& pixels);
    void DrawElement(const Element& e);
    // Keyboard focus (UiSystemFocus.cpp).
    void UpdateFocusOnPress(Component* pressed);
    void DeliverTyped();
    void MoveFocusToNext();

    Engine& _engine;
    Canvas2D* _canvas2d;
    Font* _font = nullptr;
    Font* _boldFont = nullptr;
    Font* _displayFont = nullptr;
    std::function<TextureId(const std::string&)> _sprites;
    std::vector<Element> _elements;
    std::vector<Ref<Canvas>> _canvases;  // unordered; Layout sorts what it lays out into scene order
    std::vector<Canvas*> _laidOut;       // reused by Layout
    // Layout's working storage, kept so that a frame's layouts allocate nothing once warm.
    std::vector<std::vector<Element>> _lists;  // one per canvas layer; the first _listCount are in use
    size_t _listCount = 0;
    std::vector<size_t> _order;
    std::vector<GameObject*> _childStack;
    std::vector<Ticker> _tickers;
    UiPartsCache _parts;
    std::optional<Capture> _capture;
    Ref<Component> _focused;
};

}  // namespace engine
