#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle contract (what exists when each hook runs):
//   OnCreate      once, when the component exists on an object that is active in the hierarchy (or when
//                 that object is first activated). For a template instance, after every object and
//                 component of the instance exists and every field and reference is set.
//   OnEnable      after OnCreate, and whenever the component or its object becomes enabled/active again.
//   OnStart       once, before the component's first OnFrame/OnStep: for the objects of a scene being
//                 opened, in the scene's first frame after all its OnCreate calls; for an object created
//                 during a frame, in the next frame at the earliest. Deferred while the component is
//                 disabled or its object inactive.
//   OnStep        every physics step (fixed time step), after OnStart.
//   OnFrame       every frame, after the physics steps.
//   OnAfterFrame  every frame, after all OnFrame hooks, routines, tweens and animators.
//   OnTriggerEnter/OnTriggerExit  in the physics step, after the simulation, once per collider pair.
//   OnDisable     when the component or its object stops being active, and before OnDestroy.
//   OnDestroy     at the end of the frame in which Destroy was requested (only if OnCreate ran). The
//                 object is still reachable; Ref handles to it turn false right after.
// Inactive objects and disabled components get none of the per-frame hooks.
// Hooks are public so that engine modules (physics, animation) can deliver them; game code should not
// call them directly. Override them in the public section: the engine detects overrides at compile time
// so that components without per-frame hooks cost nothing per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Engine;
struct Routine;

enum HookBits : uint32_t {
    HOOK_FRAME = 1u << 0,
    HOOK_STEP = 1u << 1,
    HOOK_AFTER_FRAME = 1u << 2,
};

using RoutineId = uint64_t;

// What wakes a parked per-frame hook (Component::ParkHook); any one that is set does.
struct HookWake {
    // The component's own transform changes (its Version() moves; parking reads its world pose, so that
    // it does on any later change).
    bool transformMoves = false;
    const float* value = nullptr;  // a field of the component itself stops comparing equal (==) to its value now
    // Returns true: asked at the hook's turn, and only again once some hook has run since, so it must be
    // cheap and free of effects.
    bool (*gate)() = nullptr;
};

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }
    // Destroy was requested and the end-of-frame flush has not yet applied it.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Rises whenever any component dies: while it reads the same, every component alive when it was
    // last read still lives, so a holder of many raw pointers need not test each handle every frame.
    static uint64_t DeathCount() { return s_deaths; }

    // Registered type name (for templates, logs and bound calls); empty for unregistered types.
    const std::string& TypeName() const { return _typeName; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines run on the engine's main thread and end when the component is disabled or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls the registered method `methodName` after delaySec of game time.
    void Invoke(const std::string& methodName, float delaySec);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    bool IsInvoking(const std::string& methodName) const;

    // A hook that would find nothing to do, frame after frame, until something it can name changes is
    // parked: the engine passes over it at its place in the order, without touching the component, until
    // `wake` says so, the component is enabled again or it calls WakeHook. Only a hook whose calls would
    // change nothing while asleep may be parked: thousands of resting cells then cost almost nothing.
    void ParkHook(HookBits hook, const HookWake& wake);
    void WakeHook(HookBits hook);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* _gameObject = nullptr;
    std::string _typeName;
    uint32_t _hooks = 0;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enableDelivered = false;  // OnEnable ran and no OnDisable since
    bool _destroyRequested = false;
    // Start bookkeeping: creation order, and whether the engine set it aside (disabled or inactive
    // when its start came up) until it is enabled again.
    uint64_t _createSeq = 0;
    bool _startDormant = false;
    // A dense number for the component's most-derived type, given on its first scene search: what a
    // search's cast would do to it is worked out once per type, not once per component.
    uint32_t _searchType = ~uint32_t(0);
    // Its place in the engine's frame, step and after-frame hook lists (kept by the engine), to park.
    static constexpr uint32_t NO_HOOK_SLOT = ~uint32_t(0);
    uint32_t _hookSlot[3] = {NO_HOOK_SLOT, NO_HOOK_SLOT, NO_HOOK_SLOT};
    // Rises whenever a component dies: while it reads the same, lists of raw component pointers hold
    // no dangling ones.
    static inline uint64_t s_deaths = 0;
    std::vector<std::pair<std::string, RoutineId>> _invokes;
};

template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= HOOK_FRAME;
    if constexpr (!std::is_same_v<decltype(&T::OnStep), void (Component::*)()>) mask |= HOOK_STEP;
    if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>) mask |= HOOK_AFTER_FRAME;
    return mask;
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

// Inline: the walks over thousands of cells ask every collider and renderer for its transform.
inline Transform& Component::transform() const { return _gameObject->transform(); }

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
