/*
 * Owns scene objects in one vector, ordered by creation or by arrival from another scene. Dead
 * objects stay in it until the next sweep, so the listings filter on IsAlive. Changes to the
 * vector also raise the revision shared by all scenes, which tells searches to drop remembered
 * answers.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
uint64_t NextSceneOrder() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Scene::~Scene() {
    // Children first is not needed: objects only hold raw links to each other and die together.
    _objects.clear();
    NoteChange();
}

GameObject* Scene::CreateObject(const std::string& name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(name, *this));
    GameObject* o = _objects.back().get();
    // One counter serves all scenes, so the numbers never repeat between them.
    o->_sceneOrder = NextSceneOrder();
    NoteChange();
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects)
        if (!o->transform().Parent() && o->IsAlive()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    for (const auto& o : _objects)
        if (o->IsAlive()) out.push_back(o.get());
    return out;
}

void Scene::MoveTo(GameObject& root, Scene& other) {
    NoteChange();
    // The subtree is collected before ownership moves, parents ahead of their children. The last
    // child is popped first: a root with children A and B moves as root, B, A and is numbered in
    // that order.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (GameObject* c : o->transform().Children()) stack.push_back(c);
    }
    for (GameObject* o : subtree) {
        auto it = std::find_if(_objects.begin(), _objects.end(), [o](const auto& p) { return p.get() == o; });
        if (it == _objects.end()) continue;
        other._objects.push_back(std::move(*it));
        _objects.erase(it);
        o->_scene = &other;
        o->_sceneOrder = NextSceneOrder();
    }
}

// _sweptAt starts at the largest value, so a new scene's first call sweeps even while the
// destroyed count is 0.
void Scene::RemoveDead() {
    // Most frames destroy nothing: then there is nothing to sweep out.
    if (_sweptAt == GameObject::DestroyedCount()) return;
    std::erase_if(_objects, [](const auto& o) { return !o->IsAlive(); });
    NoteChange();
    _sweptAt = GameObject::DestroyedCount();
}

}  // namespace engine
