#pragma once
// The layout check: lists what a player sees of the interface (every visible text and image rectangle
// of the laid-out canvases) and the pairs of them that overlap without the layout saying they may.
//
// Not compared: an element with its own ancestors or descendants (a label on its button), elements of
// different canvases (a loading screen or an ad drawn over the game), elements fading in or out (a
// window mid-transition), backdrops stretched over their whole canvas (window dimmers, the joystick's
// area, which are not even listed), and pairs where either side, or one of its ancestors,
// carries a UiOverlapAllowed that names the other (or names nothing), or that is Layered and holds both.
#include <string>
#include <vector>

#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class UiLayoutCheck {
public:
    struct Item {
        std::string Path;        // object names from the canvas root, joined by '/'
        std::string Kind;        // "text" or "image"
        std::string Text;        // the label's text, for texts
        UiRect Rect;             // canvas units, y up from the bottom left
        int Element = -1;        // index into UiSystem::Elements()
        float CanvasHeight = 0;  // of its canvas, to report rows from the top
        bool Fading = false;     // partly transparent: listed, but in a transition and not compared
    };
    struct Overlap {
        int A = -1, B = -1;  // indices into Items, A drawn first
    };

    // Reads the current layout of `ui` (laid out again first).
    static UiLayoutCheck Run(UiSystem& ui);

    const std::vector<Item>& Items() const { return _items; }
    const std::vector<Overlap>& Overlaps() const { return _overlaps; }
    bool Passed() const { return _overlaps.empty(); }
    // Human-readable listing: one line per item (top-down canvas coordinates), then one per overlap.
    std::string Report() const;

private:
    std::vector<Item> _items;
    std::vector<Overlap> _overlaps;
};

}  // namespace engine
