#pragma once
// A loaded scene: owns its objects. The engine keeps the active scene and a persistent scene for
// objects marked to survive scene loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    // Every object, roots and children, in creation order.
    std::vector<GameObject*> AllObjects() const;
    size_t ObjectCount() const { return _objects.size(); }

    // Rises whenever what a search of the scenes finds may have changed: an object created, moved to
    // another scene, activated or deactivated, marked for destruction or destroyed; a component added,
    // marked for destruction or removed. While it reads the same, a search may reuse its last answer.
    static uint64_t Revision() { return s_revision; }

private:
    friend class Engine;
    friend class GameObject;
    // Moves ownership of a root object and its subtree into another scene.
    void MoveTo(GameObject& root, Scene& other);
    void RemoveDead();
    static void NoteChange() { ++s_revision; }
    static inline uint64_t s_revision = 0;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    uint64_t _sweptAt = ~uint64_t(0);  // GameObject::DestroyedCount() at the last RemoveDead
};

}  // namespace engine
