/*
 * Routes the life of objects and components through the scene and the engine: creation goes to a
 * scene, destruction is a request to the engine, and a delayed call becomes an engine routine.
 * Attaching, activation and enabling first store the new state and then tell the engine, so its
 * callbacks see the state already changed. Those three check HasCurrent() and so work without an
 * engine, while Create, Destroy and the routine calls go straight to Engine::Current().
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() {
    MarkGone();
    // Components go from the front of the list. The vector keeps its slots meanwhile, so a lookup
    // made from a component's destructor skips the emptied ones.
    for (auto& c : _components) c.reset();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().ActiveScene();
    return scene.CreateObject(name, parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Current().Destroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component) Engine::Current().Destroy(*component);
}

// The lookups in the header test this, so a component is hidden from them as soon as its
// destruction is requested, though it still sits in the list.
bool GameObject::IsPendingRemoval(const Component& c) { return c._destroyRequested || !c.IsAlive(); }

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, uint32_t hooks,
                                            const std::string& typeName) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_hooks = hooks;
    raw->_typeName = typeName;
    if (raw->_typeName.empty()) {
        // typeid on the dereferenced pointer gives the dynamic type. AddComponent<T> passes no
        // name and relies on this; an unregistered type keeps an empty one.
        if (const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*raw))))
            raw->_typeName = info->name;
    }
    _components.push_back(std::move(component));
    Scene::NoteChange();
    if (Engine::HasCurrent()) Engine::Current().OnComponentAdded(*raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    bool parentActive = _transform._parent ? _transform._parent->_activeInHierarchy : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // Descendants depend on this object only through this value, so an unchanged result ends the
    // walk. Activating a child under an inactive parent stops here: false && true is still false.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    Scene::NoteChange();
    if (Engine::HasCurrent()) Engine::Current().OnActivationChanged(*this);
    // Walks a copy, so that a change to the child list during the recursion cannot invalidate the
    // loop.
    for (GameObject* child : std::vector<GameObject*>(_transform._children)) child->UpdateActiveInHierarchy(now);
}

// ---- Component ----

Component::~Component() {
    MarkDestroyed();
    ++s_deaths;
}

const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (Engine::HasCurrent()) Engine::Current().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroyRequested;
}

RoutineId Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllRoutines() { Engine::Current().StopRoutines(*this); }

namespace {
// The name is taken by value because the coroutine frame outlives the Invoke call, and a reference
// could dangle by the time the wait ends.
Routine InvokeLater(Component* self, std::string method, float delaySec) {
    co_await Wait{delaySec};
    TypeRegistry::Instance().Call(*self, method, {});
}
}  // namespace

void Component::Invoke(const std::string& methodName, float delaySec) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Invoke(\"" + methodName + "\") on an inactive component is ignored");
        return;
    }
    // Drops entries whose routine has finished; otherwise the list would grow with every Invoke.
    // Repeated names are kept, one entry per call.
    std::erase_if(_invokes, [](const auto& p) { return !Engine::Current().IsRoutineRunning(p.second); });
    RoutineId id = StartRoutine(InvokeLater(this, methodName, delaySec));
    _invokes.emplace_back(methodName, id);
}

void Component::CancelInvoke(const std::string& methodName) {
    for (auto& [name, id] : _invokes)
        if (name == methodName) Engine::Current().StopRoutine(id);
    std::erase_if(_invokes, [&](const auto& p) { return p.first == methodName; });
}

void Component::CancelInvoke() {
    for (auto& [name, id] : _invokes) Engine::Current().StopRoutine(id);
    _invokes.clear();
}

// Asks the engine about each id, since a finished call stays listed until the next Invoke or
// cancel.
bool Component::IsInvoking(const std::string& methodName) const {
    for (const auto& [name, id] : _invokes)
        if (name == methodName && Engine::Current().IsRoutineRunning(id)) return true;
    return false;
}

}  // namespace engine
