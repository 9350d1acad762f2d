#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHooks.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {
// A press that moves this far (fraction of the window height) becomes a drag for a scroll view.
constexpr float DRAG_THRESHOLD_FRACTION = 0.015f;

UiPointerHandler* AsHandler(Component* c) { return dynamic_cast<UiPointerHandler*>(c); }

// What GetComponent and GetComponents skip.
bool PendingRemoval(const Component& c) { return c.IsDestroyRequested() || !c.IsAlive(); }
}  // namespace

UiSystem::UiSystem(Engine& engine, Canvas2D* canvas2d) : _engine(engine), _canvas2d(canvas2d) {
    // Canvases enabled before the system was installed announced themselves to nobody: take them now.
    for (Canvas* canvas : _engine.FindObjectsOfType<Canvas>())
        if (canvas->IsActiveAndEnabled()) AddCanvas(*canvas);
}
UiSystem::~UiSystem() = default;

void Canvas::OnEnable() {
    if (!Engine::HasCurrent()) return;
    if (UiSystem* ui = Engine::Current().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (!Engine::HasCurrent()) return;
    if (UiSystem* ui = Engine::Current().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : _canvases)
        if (c.Get() == &canvas) return;
    _canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::Layout() {
    _elements.clear();
    Input& in = _engine.Input();
    for (auto& list : _lists) list.clear();
    _listCount = 0;
    _parts.BeginPass(_engine.Time().frameCount);
    // The canvases a scene search would find, in the order it would find them: objects of the active
    // scene, then of the persistent one, each in creation order; several canvases on one object in
    // component order.
    _laidOut.clear();
    Scene* active = &_engine.ActiveScene();
    Scene* persistent = &_engine.PersistentScene();
    for (const Ref<Canvas>& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->enabled() || canvas->IsDestroyRequested()) continue;
        const GameObject& o = canvas->gameObject();
        if (!o.activeInHierarchy() || o.IsDestroyRequested()) continue;
        if (&o.scene() != active && &o.scene() != persistent) continue;
        _laidOut.push_back(canvas);
    }
    auto componentIndex = [](const Canvas* c) {
        const auto& all = c->gameObject().Components();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == c) return i;
        return all.size();
    };
    std::sort(_laidOut.begin(), _laidOut.end(), [&](const Canvas* a, const Canvas* b) {
        const GameObject& oa = a->gameObject();
        const GameObject& ob = b->gameObject();
        const bool pa = &oa.scene() == persistent;
        const bool pb = &ob.scene() == persistent;
        if (pa != pb) return pb;
        if (oa.SceneOrder() != ob.SceneOrder()) return oa.SceneOrder() < ob.SceneOrder();
        return componentIndex(a) < componentIndex(b);
    });
    for (Canvas* canvas : _laidOut) {
        // Nested canvases are laid out inside their parent's tree.
        if (HasCanvasAbove(*canvas)) continue;
        float scale = ui::CanvasScaleFactor(in.ScreenWidth(), in.ScreenHeight(), canvas->ReferenceResolution,
                                            canvas->MatchWidthOrHeight);
        Vec2 size = Vec2(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())) / scale;
        canvas->SetComputed(scale, size);
        UiFrame root = ui::RootFrame(size);
        LayoutNode(canvas->gameObject(), root, canvas, scale, 1.0f, true, true, NewList());
    }
    // Canvases in sorting order; equal orders keep scene order.
    _order.resize(_listCount);
    for (size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    std::stable_sort(_order.begin(), _order.end(), [&](size_t a, size_t b) {
        int sa = _lists[a].empty() ? 0 : _lists[a].front().Root->SortingOrder;
        int sb = _lists[b].empty() ? 0 : _lists[b].front().Root->SortingOrder;
        return sa < sb;
    });
    for (size_t i : _order) _elements.insert(_elements.end(), _lists[i].begin(), _lists[i].end());
}

size_t UiSystem::NewList() {
    if (_listCount == _lists.size()) _lists.emplace_back();
    return _listCount++;
}

bool UiSystem::HasCanvasAbove(const Canvas& canvas) {
    // As GetComponentInParent<Canvas>() from the parent: inactive ancestors count too.
    for (const Transform* t = canvas.transform().Parent(); t; t = t->Parent())
        if (_parts.Of(t->gameObject()).FirstCanvas()) return true;
    return false;
}

void UiSystem::LayoutNode(GameObject& obj, const UiFrame& parent, Canvas* root, float scale, float alpha,
                          bool interactable, bool blocks, size_t list) {
    if (!obj.activeInHierarchy()) return;
    const UiPartsCache::Parts* found = &_parts.Of(obj);
    const size_t componentCount = obj.Components().size();
    const UiPartsCache::Parts& parts = *found;
    for (CanvasGroup* g : parts.Groups) {
        if (PendingRemoval(*g) || !g->enabled()) continue;
        alpha *= math::Clamp01(g->Alpha);
        interactable = interactable && g->Interactable;
        blocks = blocks && g->BlocksRaycasts;
    }
    Canvas* own = parts.FirstCanvas();
    bool isRoot = own == root;
    if (own && !isRoot && own->enabled()) {
        // A nested canvas draws as its own layer, ordered by its sorting order.
        own->SetComputed(scale, root->CanvasSize());
        list = NewList();
        root = own;
    }
    UiFrame frame = parent;
    if (RectTransform* rt = parts.FirstRect()) {
        UiLayout layout;
        if (isRoot) {
            layout.Frame = parent;
            layout.Rect = UiRect{parent.LocalMin, parent.LocalSize};
        } else {
            Vec3 s = obj.transform().LocalScale();
            layout = ui::LayoutChild(parent, rt->Placement(), Vec2(s.x, s.y));
        }
        rt->ApplyLayout(parent, layout);
        for (const UiPartsCache::Behaviour& b : parts.Behaviours)
            if (b.Owner->enabled()) b.Hooks->OnUiLayout(*rt);
        frame = layout.Frame;
        Element e;
        e.Rect = rt;
        e.Root = root;
        e.ScaleFactor = scale;
        e.Alpha = alpha;
        e.Interactable = interactable;
        // A fully transparent element (a window resting hidden at alpha 0) is not there for the thumb.
        // A layout hook may have added components (removal waits for the end of the frame).
        if (obj.Components().size() != componentCount) found = &_parts.Of(obj);
        e.Raycast = blocks && alpha > 0.0f && found->IsRaycastElement();
        e.Parts = found;
        e.ComponentCount = obj.Components().size();
        _lists[list].push_back(e);
    }
    // Copied (onto a shared stack, so a layout allocates nothing once warm): layout hooks and handlers
    // may re-parent children.
    const size_t begin = _childStack.size();
    const std::vector<GameObject*>& children = obj.transform().Children();
    _childStack.insert(_childStack.end(), children.begin(), children.end());
    const size_t end = _childStack.size();
    for (size_t i = begin; i < end; ++i)
        LayoutNode(*_childStack[i], frame, root, scale, alpha, interactable, blocks, list);
    _childStack.resize(begin);
}

Vec2 UiSystem::PointerPixels() const {
    Input& in = _engine.Input();
    Vec2 f = in.PointerFraction();
    return {f.x * static_cast<float>(in.ScreenWidth()), (1.0f - f.y) * static_cast<float>(in.ScreenHeight())};
}

int UiSystem::HitAt(const Vec2& pixels) const {
    std::vector<ui::HitEntry> entries;
    entries.reserve(_elements.size());
    for (const Element& e : _elements) {
        UiRect r = e.Rect->WorldRect();
        entries.push_back({UiRect{r.Min * e.ScaleFactor, r.Size * e.ScaleFactor}, e.Raycast});
    }
    return ui::TopmostHit(entries, pixels);
}

Component* UiSystem::HandlerFor(int element, bool wantsDrag, GameObject* above) const {
    if (element < 0) return nullptr;
    const Element& e = _elements[element];
    GameObject* stop = &e.Root->gameObject();
    GameObject* obj = above ? (above->transform().Parent() ? &above->transform().Parent()->gameObject() : nullptr)
                            : &e.Rect->gameObject();
    for (; obj; obj = obj->transform().Parent() ? &obj->transform().Parent()->gameObject() : nullptr) {
        for (const auto& c : obj->Components()) {
            UiPointerHandler* h = AsHandler(c.get());
            if (h && c->IsActiveAndEnabled() && (!wantsDrag || h->WantsDrag())) return c.get();
        }
        if (obj == stop) break;
    }
    return nullptr;
}

void UiSystem::SendDown(Component* handler, const Element& e, const Vec2& pixels) {
    Capture cap;
    cap.Handler = Ref<Component>(handler);
    cap.ScaleFactor = e.ScaleFactor;
    cap.PressPixels = pixels;
    cap.LastPixels = pixels;
    _capture = cap;
    UiPointerEvent ev;
    ev.Position = ev.PressPosition = pixels / e.ScaleFactor;
    AsHandler(handler)->OnUiPointerDown(ev);
}

void UiSystem::RoutePointer(float dt) {
    Input& in = _engine.Input();
    Vec2 px = PointerPixels();
    // A captured handler that died or went inactive loses the press.
    if (_capture) {
        Component* c = _capture->Handler.Get();
        if (!c || !c->IsActiveAndEnabled()) {
            if (c) AsHandler(c)->OnUiPointerCancel();
            _capture.reset();
        }
    }
    if (in.PointerDown()) {
        if (_capture) {  // a press without the previous release: end the old one cleanly
            AsHandler(_capture->Handler.Get())->OnUiPointerCancel();
            _capture.reset();
        }
        int hit = HitAt(px);
        Component* handler = HandlerFor(hit);
        UpdateFocusOnPress(handler && _elements[hit].Interactable ? handler : nullptr);
        // Non-interactable groups still block: the press is taken by nobody.
        if (handler && _elements[hit].Interactable) SendDown(handler, _elements[hit], px);
    }
    if (!_capture) return;
    auto over = [&](Component* c) { return HandlerFor(HitAt(px)) == c; };
    Component* handler = _capture->Handler.Get();
    UiPointerEvent ev;
    ev.Position = px / _capture->ScaleFactor;
    ev.PressPosition = _capture->PressPixels / _capture->ScaleFactor;
    ev.DtSec = dt;
    if (in.PointerHeld() && !in.PointerDown() && px != _capture->LastPixels) {
        float threshold = DRAG_THRESHOLD_FRACTION * static_cast<float>(in.ScreenHeight());
        if (!AsHandler(handler)->WantsDrag() && glm::length(px - _capture->PressPixels) > threshold) {
            // Hand the press to an enclosing scroll view, as a drag over a page's button scrolls.
            int hit = -1;
            for (size_t i = 0; i < _elements.size(); ++i)
                if (&_elements[i].Rect->gameObject() == &handler->gameObject()) hit = static_cast<int>(i);
            if (Component* scroller = hit >= 0 ? HandlerFor(hit, true, &handler->gameObject()) : nullptr) {
                AsHandler(handler)->OnUiPointerCancel();
                Vec2 last = _capture->LastPixels;
                Vec2 press = _capture->PressPixels;
                SendDown(scroller, _elements[hit], press);
                _capture->LastPixels = last;
                handler = scroller;
            }
        }
        ev.Over = over(handler);
        AsHandler(handler)->OnUiPointerDrag(ev);
        if (_capture) _capture->LastPixels = px;
    }
    if (in.PointerUp() || !in.PointerHeld()) {
        ev.Over = over(handler);
        _capture.reset();
        AsHandler(handler)->OnUiPointerUp(ev);
    }
}

void UiSystem::Animate(float, float unscaledDt) {
    Layout();
    RoutePointer(unscaledDt);
    DeliverTyped();
    _tickers.clear();
    for (const Element& e : _elements) {
        const GameObject& obj = e.Rect->gameObject();
        const UiPartsCache::Parts* parts = e.Parts;
        if (!parts || obj.Components().size() != e.ComponentCount) parts = &_parts.Of(obj);
        for (const UiPartsCache::Behaviour& b : parts->Behaviours)
            if (b.Owner->IsActiveAndEnabled()) _tickers.push_back({Ref<Component>(b.Owner), b.Hooks});
    }
    for (const Ticker& t : _tickers)
        if (t.Owner) t.Hooks->OnUiTick(unscaledDt);
    // Presses and animation moved things: lay out again so queries this frame see where they are now.
    Layout();
}

std::optional<Vec2> UiSystem::LocateElement(const std::string& name) {
    Layout();
    Input& in = _engine.Input();
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        if (it->Rect->gameObject().name() != name || !IsVisible(*it)) continue;
        Vec2 c = it->Rect->WorldRect().Center() * it->ScaleFactor;
        return Vec2(c.x / static_cast<float>(in.ScreenWidth()), 1.0f - c.y / static_cast<float>(in.ScreenHeight()));
    }
    return std::nullopt;
}

bool UiSystem::IsVisible(const Element& e) {
    const UiRect r = e.Rect->WorldRect();
    return e.Alpha > 0.0f && r.Size.x > 0.0f && r.Size.y > 0.0f;
}

bool UiSystem::IsPointerOverInteractable() {
    if (_elements.empty()) Layout();
    int hit = HitAt(PointerPixels());
    Component* handler = HandlerFor(hit);
    return handler && _elements[hit].Interactable && AsHandler(handler)->CountsAsControl();
}

void UiSystem::OnObjectDestroyed(GameObject& object) {
    _parts.Forget(object);
    // Elements point at rects; the next layout rebuilds the list, but nothing may read a dying one now.
    std::erase_if(_elements, [&](const Element& e) {
        return &e.Rect->gameObject() == &object || e.Rect->transform().IsChildOf(object.transform());
    });
}

}  // namespace engine
