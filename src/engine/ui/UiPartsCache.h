#pragma once
// The interface parts of each scene object (rect, canvases, canvas groups, layout and tick hooks,
// what may take presses), sorted out once per object instead of by casting every component on every
// layout. The parts follow from nothing but the types of the object's components in their order, so an
// entry is kept while the object's list holds the same addresses with the same types: a component
// added, or one destroyed and removed, makes the next lookup sort the object out again (a new component
// at a dead one's address shows by its type, and one of the same type has the same parts). Components
// leave their objects only in the engine's end-of-frame flush, and objects go through Forget, so within
// one frame an entry already checked stays right while its object's component count holds.
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class RectTransform;
class UiBehaviour;
class UiImage;
class UiPointerHandler;
class UiText;

class UiPartsCache {
public:
    struct Raycaster {
        const Component* Owner = nullptr;
        const UiImage* Image = nullptr;
        const UiText* Text = nullptr;
        const UiPointerHandler* Handler = nullptr;
    };
    struct Behaviour {
        Component* Owner = nullptr;
        UiBehaviour* Hooks = nullptr;
    };
    // Every list in component order, components on their way out included: callers apply the same
    // tests (enabled, pending removal) the component queries would.
    struct Parts {
        std::vector<CanvasGroup*> Groups;
        std::vector<Canvas*> Canvases;
        std::vector<RectTransform*> Rects;
        std::vector<Behaviour> Behaviours;
        std::vector<Raycaster> Raycasters;
        std::vector<Button*> Buttons;  // what draws: images tinted by the first button, then texts
        std::vector<UiImage*> Images;
        std::vector<UiText*> Texts;

        // As GetComponent<Canvas>() / GetComponent<RectTransform>(): the first not pending removal.
        Canvas* FirstCanvas() const;
        RectTransform* FirstRect() const;
        Button* FirstButton() const;
        // Some enabled image, text or handler on the object takes presses.
        bool IsRaycastElement() const;
    };

    // The parts of an object; the reference stays valid until Forget(object) or the cache dies.
    const Parts& Of(const GameObject& object);
    void Forget(const GameObject& object) {
        if (_entries.erase(&object)) _trail.clear();
    }
    // A layout visits the same objects in the same order pass after pass: lookups made in a pass are
    // remembered in order, so the next pass finds each entry by position instead of by hashing.
    // frame: the engine's frame count, which rises at each end-of-frame flush.
    void BeginPass(long long frame) {
        _cursor = 0;
        _frame = frame;
    }
    size_t Size() const { return _entries.size(); }
    // How many times an object was sorted out (for tests of the caching itself).
    size_t Builds() const { return _builds; }

private:
    struct Entry {
        LifeWatch Object;
        long long CheckedFrame = -1;  // the frame of the last full check
        std::vector<std::pair<const Component*, const std::type_info*>> Components;
        Parts Found;
    };
    bool Matches(Entry& entry, const GameObject& object) const;
    void Build(Entry& entry, const GameObject& object);

    std::unordered_map<const GameObject*, Entry> _entries;  // node-based: entries never move
    std::vector<std::pair<const GameObject*, Entry*>> _trail;
    size_t _cursor = 0;
    long long _frame = -1;
    size_t _builds = 0;
};

}  // namespace engine
