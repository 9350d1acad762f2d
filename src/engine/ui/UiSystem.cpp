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

bool IsRaycastElement(const GameObject& obj) {
    for (const auto& c : obj.Components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<const UiImage*>(c.get()); img && img->RaycastTarget) return true;
        if (auto* txt = dynamic_cast<const UiText*>(c.get()); txt && txt->RaycastTarget) return true;
        if (auto* h = dynamic_cast<const UiPointerHandler*>(c.get()); h && h->IsRaycastArea()) return true;
    }
    return false;
}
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

bool UiSystem::NodesCurrent() const { return !_nodesStale && _nodesRevision == Scene::Revision(); }

size_t UiSystem::NodeFor(GameObject& obj) {
    if (_nodesRevision != Scene::Revision()) {
        // Something changed during this walk (a layout hook added a part, say): what was kept for
        // the objects still ahead may be out of date, and so may what was already used.
        _nodes.resize(std::min(_nodes.size(), _nodeCursor));
        _nodesRevision = Scene::Revision();
        _nodesStale = true;
    }
    const size_t at = _nodeCursor++;
    if (at < _nodes.size() && _nodes[at].Object == &obj) return at;
    // A different object here than last time (the hierarchy changed): the rest is rebuilt.
    _nodes.resize(at);
    NodeParts& n = _nodes.emplace_back();
    n.Object = &obj;
    n.Rect = obj.GetComponent<RectTransform>();
    n.OwnCanvas = obj.GetComponent<Canvas>();
    n.Groups = obj.GetComponents<CanvasGroup>();
    for (const auto& c : obj.Components()) {
        if (auto* b = dynamic_cast<UiBehaviour*>(c.get())) n.Behaviours.emplace_back(c.get(), b);
        const auto* img = dynamic_cast<const UiImage*>(c.get());
        const auto* txt = dynamic_cast<const UiText*>(c.get());
        const auto* h = dynamic_cast<const UiPointerHandler*>(c.get());
        if (img || txt || h) n.Raycasters.push_back({c.get(), img, txt, h});
    }
    return at;
}

void UiSystem::Layout() {
    if (!NodesCurrent()) {
        _nodes.clear();
        _nodesRevision = Scene::Revision();
        _nodesStale = false;
    }
    _nodeCursor = 0;
    _childStack.clear();
    _elements.clear();
    Input& in = _engine.Input();
    std::vector<std::vector<Element>> lists;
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
        Transform* parent = canvas->transform().Parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        float scale = ui::CanvasScaleFactor(in.ScreenWidth(), in.ScreenHeight(), canvas->ReferenceResolution,
                                            canvas->MatchWidthOrHeight);
        Vec2 size = Vec2(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())) / scale;
        canvas->SetComputed(scale, size);
        UiFrame root = ui::RootFrame(size);
        lists.emplace_back();
        LayoutNode(canvas->gameObject(), root, canvas, scale, 1.0f, true, true, lists,
                   static_cast<int>(lists.size()) - 1);
    }
    // Canvases in sorting order; equal orders keep scene order.
    std::vector<size_t> order(lists.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int sa = lists[a].empty() ? 0 : lists[a].front().Root->SortingOrder;
        int sb = lists[b].empty() ? 0 : lists[b].front().Root->SortingOrder;
        return sa < sb;
    });
    for (size_t i : order) _elements.insert(_elements.end(), lists[i].begin(), lists[i].end());
    if (_nodesStale) _nodesRevision = ~uint64_t(0);
}

void UiSystem::LayoutNode(GameObject& obj, const UiFrame& parent, Canvas* root, float scale, float alpha,
                          bool interactable, bool blocks, std::vector<std::vector<Element>>& lists, int list) {
    if (!obj.activeInHierarchy()) return;
    const size_t node = NodeFor(obj);
    for (CanvasGroup* g : _nodes[node].Groups) {
        if (!g->enabled()) continue;
        alpha *= math::Clamp01(g->Alpha);
        interactable = interactable && g->Interactable;
        blocks = blocks && g->BlocksRaycasts;
    }
    Canvas* own = _nodes[node].OwnCanvas;
    bool isRoot = own == root;
    if (own && !isRoot && own->enabled()) {
        // A nested canvas draws as its own layer, ordered by its sorting order.
        own->SetComputed(scale, root->CanvasSize());
        lists.emplace_back();
        list = static_cast<int>(lists.size()) - 1;
        root = own;
    }
    UiFrame frame = parent;
    RectTransform* rt = _nodes[node].Rect;
    if (rt) {
        UiLayout layout;
        if (isRoot) {
            layout.Frame = parent;
            layout.Rect = UiRect{parent.LocalMin, parent.LocalSize};
        } else {
            Vec3 s = obj.transform().LocalScale();
            layout = ui::LayoutChild(parent, rt->Placement(), Vec2(s.x, s.y));
        }
        rt->ApplyLayout(parent, layout);
        // By index: a hook that changes the scenes sends later objects of the walk to new entries.
        for (size_t i = 0; i < _nodes[node].Behaviours.size(); ++i) {
            auto [c, b] = _nodes[node].Behaviours[i];
            if (c->enabled()) b->OnUiLayout(*rt);
        }
        frame = layout.Frame;
        Element e;
        e.Rect = rt;
        e.Root = root;
        e.ScaleFactor = scale;
        e.Alpha = alpha;
        e.Interactable = interactable;
        e.Node = node;
        // A fully transparent element (a window resting hidden at alpha 0) is not there for the thumb.
        e.Raycast = blocks && alpha > 0.0f && TakesPresses(node);
        lists[list].push_back(e);
    }
    // Copied onto the walk's stack: layout hooks and handlers may re-parent children.
    const size_t from = _childStack.size();
    _childStack.insert(_childStack.end(), obj.transform().Children().begin(), obj.transform().Children().end());
    const size_t to = _childStack.size();
    for (size_t i = from; i < to; ++i)
        LayoutNode(*_childStack[i], frame, root, scale, alpha, interactable, blocks, lists, list);
    _childStack.resize(from);
}

bool UiSystem::TakesPresses(size_t node) const {
    // A hook of this object may have just changed its parts: then they are looked up afresh.
    if (!NodesCurrent()) return ::engine::IsRaycastElement(*_nodes[node].Object);
    for (const NodeParts::Raycaster& r : _nodes[node].Raycasters) {
        if (!r.Part->enabled()) continue;
        if (r.Image && r.Image->RaycastTarget) return true;
        if (r.Text && r.Text->RaycastTarget) return true;
        if (r.Handler && r.Handler->IsRaycastArea()) return true;
    }
    return false;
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
    const bool kept = NodesCurrent();
    for (const Element& e : _elements) {
        if (kept) {
            for (const auto& [c, b] : _nodes[e.Node].Behaviours)
                if (c->IsActiveAndEnabled()) _tickers.emplace_back(c);
            continue;
        }
        for (const auto& c : e.Rect->gameObject().Components())
            if (dynamic_cast<UiBehaviour*>(c.get()) && c->IsActiveAndEnabled()) _tickers.emplace_back(c.get());
    }
    // Moved out first: a tick may lay out again or reach the interface some other way.
    std::vector<Ref<Component>> tickers = std::move(_tickers);
    for (auto& t : tickers)
        if (Component* c = t.Get()) dynamic_cast<UiBehaviour*>(c)->OnUiTick(unscaledDt);
    _tickers = std::move(tickers);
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
    // Elements point at rects; the next layout rebuilds the list, but nothing may read a dying one now.
    std::erase_if(_elements, [&](const Element& e) {
        return &e.Rect->gameObject() == &object || e.Rect->transform().IsChildOf(object.transform());
    });
}

}  // namespace engine
