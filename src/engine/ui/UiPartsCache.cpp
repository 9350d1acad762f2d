/*
 * Sorts an object's components by type and hands back the lists until its component list changes.
 * Of finds the entry by its place in the trail left by the previous pass, or by hash when the walk
 * differs, then Matches decides whether it still holds and Build refills it if not. Call BeginPass
 * before each pass: it rewinds the cursor and sets the frame that lets Matches skip the full
 * comparison.
 */
#include "engine/ui/UiPartsCache.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHooks.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {
// What GetComponent skips.
bool PendingRemoval(const Component& c) { return c.IsDestroyRequested() || !c.IsAlive(); }

template <class T>
T* FirstKept(const std::vector<T*>& items) {
    for (T* t : items)
        if (!PendingRemoval(*t)) return t;
    return nullptr;
}
}  // namespace

Canvas* UiPartsCache::Parts::FirstCanvas() const { return FirstKept(Canvases); }
RectTransform* UiPartsCache::Parts::FirstRect() const { return FirstKept(Rects); }
Button* UiPartsCache::Parts::FirstButton() const { return FirstKept(Buttons); }

// Flags are read live, so switching enabled or RaycastTarget needs no rebuild.
bool UiPartsCache::Parts::IsRaycastElement() const {
    for (const Raycaster& r : Raycasters) {
        if (!r.Owner->enabled()) continue;
        if (r.Image && r.Image->RaycastTarget) return true;
        if (r.Text && r.Text->RaycastTarget) return true;
        if (r.Handler && r.Handler->IsRaycastArea()) return true;
    }
    return false;
}

const UiPartsCache::Parts& UiPartsCache::Of(const GameObject& object) {
    Entry* entry = nullptr;
    if (_cursor < _trail.size() && _trail[_cursor].first == &object) {
        entry = _trail[_cursor].second;
    } else {
        entry = &_entries[&object];
        // Only this slot is replaced: if A B C becomes A X B C, X, B and C miss once and the next
        // pass matches again.
        if (_cursor < _trail.size()) _trail[_cursor] = {&object, entry};
        else _trail.emplace_back(&object, entry);
    }
    // Forget can empty the trail mid-pass: with the cursor at 5, the next lookup appends at 0 and
    // the clamp brings the cursor back to 1.
    _cursor = std::min(_cursor + 1, _trail.size());
    if (!Matches(*entry, object)) Build(*entry, object);
    return entry->Found;
}

bool UiPartsCache::Matches(Entry& entry, const GameObject& object) const {
    const auto& now = object.Components();
    if (now.size() != entry.Components.size()) return false;
    if (entry.CheckedFrame == _frame) return true;  // only additions since, and they change the count
    if (!entry.Object.Alive()) return false;        // new, or another object that died at this address
    for (size_t i = 0; i < now.size(); ++i) {
        const Component* c = now[i].get();
        // Stored pointers may dangle, so they are compared but never dereferenced; the type is
        // read from the current component.
        if (c != entry.Components[i].first || &typeid(*c) != entry.Components[i].second) return false;
    }
    entry.CheckedFrame = _frame;
    return true;
}

void UiPartsCache::Build(Entry& entry, const GameObject& object) {
    ++_builds;
    entry.Object = LifeWatch(object.Life());
    entry.CheckedFrame = _frame;
    entry.Components.clear();
    // Refilled in place, so references from Of stay valid, but iterators into the old lists do
    // not.
    entry.Found = Parts{};
    Parts& p = entry.Found;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        entry.Components.emplace_back(c, &typeid(*c));
        // The casts are independent: one component can land in several lists.
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) p.Groups.push_back(g);
        if (auto* canvas = dynamic_cast<Canvas*>(c)) p.Canvases.push_back(canvas);
        if (auto* rect = dynamic_cast<RectTransform*>(c)) p.Rects.push_back(rect);
        if (auto* b = dynamic_cast<UiBehaviour*>(c)) p.Behaviours.push_back({c, b});
        Raycaster r{c, dynamic_cast<const UiImage*>(c), dynamic_cast<const UiText*>(c),
                    dynamic_cast<const UiPointerHandler*>(c)};
        if (r.Image || r.Text || r.Handler) p.Raycasters.push_back(r);
        if (auto* button = dynamic_cast<Button*>(c)) p.Buttons.push_back(button);
        if (auto* image = dynamic_cast<UiImage*>(c)) p.Images.push_back(image);
        if (auto* text = dynamic_cast<UiText*>(c)) p.Texts.push_back(text);
    }
}

}  // namespace engine
