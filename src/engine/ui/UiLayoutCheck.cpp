#include "engine/ui/UiLayoutCheck.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOverlapAllowed.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

// Below this an element is fading in or out: a window on its way, not a layout to judge.
constexpr float FULLY_SHOWN_ALPHA = 0.99f;

GameObject* ParentOf(GameObject* obj) {
    Transform* p = obj->transform().Parent();
    return p ? &p->gameObject() : nullptr;
}

std::string PathOf(GameObject& obj, GameObject& root) {
    std::string path = obj.name();
    for (GameObject* o = &obj; o != &root;) {
        o = ParentOf(o);
        if (!o) break;
        path = o->name() + "/" + path;
    }
    return path;
}

// What the element shows: "image" when one of its images has colour, "text" when it has a label to
// read, empty when nothing of it is drawn.
std::string KindOf(GameObject& obj, std::string& text) {
    for (UiImage* img : obj.GetComponents<UiImage>())
        if (img->enabled() && img->Tint[3] > 0.0f) return "image";
    for (UiText* t : obj.GetComponents<UiText>()) {
        if (t->enabled() && !t->Text.empty() && t->TextColor[3] > 0.0f) {
            text = t->Text;
            return "text";
        }
    }
    return {};
}

// A backdrop stretches over the whole canvas by its anchors (a window's dimmer, the joystick's area),
// however its window is scaled while it animates in or out.
bool IsBackdrop(RectTransform& rt, GameObject& root) {
    for (RectTransform* r = &rt; r;) {
        if (&r->gameObject() == &root) return true;
        if (r->AnchorMin != Vec2(0, 0) || r->AnchorMax != Vec2(1, 1) || r->SizeDelta.x < 0 || r->SizeDelta.y < 0)
            return false;
        GameObject* parent = ParentOf(&r->gameObject());
        r = parent ? parent->GetComponent<RectTransform>() : nullptr;
    }
    return false;
}

// Whether `obj` or an ancestor of it (up to its canvas) declares it may cover `other`.
bool Declared(GameObject& obj, GameObject& other, GameObject& root) {
    for (GameObject* o = &obj; o; o = o == &root ? nullptr : ParentOf(o)) {
        for (UiOverlapAllowed* a : o->GetComponents<UiOverlapAllowed>()) {
            if (!a->enabled()) continue;
            if (a->Layered) {
                if (o != &obj && other.transform().IsChildOf(o->transform())) return true;
                continue;
            }
            for (GameObject* p = &other; p; p = p == &root ? nullptr : ParentOf(p))
                if (a->Allows(p->name())) return true;
        }
    }
    return false;
}

}  // namespace

UiLayoutCheck UiLayoutCheck::Run(UiSystem& ui) {
    UiLayoutCheck check;
    ui.Layout();
    const auto& elements = ui.Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const UiSystem::Element& e = elements[i];
        if (!UiSystem::IsVisible(e)) continue;
        GameObject& obj = e.Rect->gameObject();
        Item item;
        item.Kind = KindOf(obj, item.Text);
        if (item.Kind.empty()) continue;
        item.Rect = e.Rect->WorldRect();
        if (IsBackdrop(*e.Rect, e.Root->gameObject())) continue;
        item.Fading = e.Alpha < FULLY_SHOWN_ALPHA;
        item.Path = PathOf(obj, e.Root->gameObject());
        item.Element = static_cast<int>(i);
        item.CanvasHeight = e.Root->CanvasSize().y;
        check._items.push_back(std::move(item));
    }
    for (size_t a = 0; a < check._items.size(); ++a) {
        for (size_t b = a + 1; b < check._items.size(); ++b) {
            const UiSystem::Element& ea = elements[check._items[a].Element];
            const UiSystem::Element& eb = elements[check._items[b].Element];
            if (check._items[a].Fading || check._items[b].Fading) continue;
            if (ea.Root != eb.Root || !check._items[a].Rect.Overlaps(check._items[b].Rect)) continue;
            GameObject& oa = ea.Rect->gameObject();
            GameObject& ob = eb.Rect->gameObject();
            if (oa.transform().IsChildOf(ob.transform()) || ob.transform().IsChildOf(oa.transform())) continue;
            GameObject& root = ea.Root->gameObject();
            if (Declared(oa, ob, root) || Declared(ob, oa, root)) continue;
            check._overlaps.push_back({static_cast<int>(a), static_cast<int>(b)});
        }
    }
    return check;
}

std::string UiLayoutCheck::Report() const {
    std::string out = "layout check: " + std::to_string(_items.size()) + " visible elements, " +
                      std::to_string(_overlaps.size()) + " undeclared overlaps\n";
    char buf[96];
    // Rows read the way a screen is looked at: canvas units, x from the left, y from the top.
    for (const Item& it : _items) {
        const float top = it.CanvasHeight - it.Rect.Max().y;
        std::snprintf(buf, sizeof buf, "  [x %.0f..%.0f, y %.0f..%.0f]", it.Rect.Min.x, it.Rect.Max().x, top,
                      top + it.Rect.Size.y);
        out += "  " + it.Kind + " " + it.Path + buf;
        if (it.Fading) out += "  (fading)";
        if (!it.Text.empty()) out += "  \"" + it.Text + "\"";
        out += "\n";
    }
    for (const Overlap& o : _overlaps) out += "  OVERLAP " + _items[o.A].Path + " and " + _items[o.B].Path + "\n";
    return out;
}

}  // namespace engine
