#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Owned by its scene; refer to
// it from elsewhere with Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
template <class T>
constexpr uint32_t HookMaskOf();

class GameObject : public Lifetime {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    // Creates an object in the current engine's active scene (under `parent` when given).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Requests destruction at the end of the frame (with all children and components).
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) {
        _tag = std::move(tag);
        ++s_tagLayerChanges;
    }
    bool CompareTag(const std::string& t) const { return _tag == t; }
    int layer() const { return _layer; }
    void SetLayer(int layer) {
        _layer = layer;
        ++s_tagLayerChanges;
    }
    // Counts SetTag and SetLayer calls on any object: a reader that copied tags or layers and sees the
    // same count again knows none changed, without visiting the objects.
    static uint64_t TagLayerChanges() { return s_tagLayerChanges; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }
    bool IsDestroyRequested() const { return _destroyRequested; }
    // Rises with creation within a scene (and with arrival in it): sorting by it gives the scene's order
    // without walking the scene.
    uint64_t SceneOrder() const { return _sceneOrder; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponentInstance(std::move(c), HookMaskOf<T>(), {});
        return raw;
    }
    // For factories that know the hook mask and registered name (templates).
    Component* AddComponentInstance(std::unique_ptr<Component> component, uint32_t hooks, const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(*c)) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : _transform.Children())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_transform._parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Rises whenever any object is destroyed: while it reads the same, every object alive when it was
    // last read still lives, so a holder of many raw pointers need not test each handle every frame.
    static uint64_t DestroyedCount() { return s_destroyed; }

private:
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(*c)) out.push_back(t);
        for (GameObject* child : _transform.Children()) child->CollectInChildren<T>(out, includeInactive);
    }
    static bool IsPendingRemoval(const Component& c);
    void MarkGone() {
        ++s_destroyed;
        MarkDestroyed();
    }
    static inline uint64_t s_destroyed = 0;
    static inline uint64_t s_tagLayerChanges = 0;
    void UpdateActiveInHierarchy(bool parentActive);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    Scene* _scene;
    uint64_t _sceneOrder = 0;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/core/Component.h"
