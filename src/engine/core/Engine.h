#pragma once
// The runtime: scenes, time, input, the frame loop, deferred destruction and routines.
//
// One frame, in this order (Frame()):
//   1. read input (queued events applied)
//   2. advance scene loads; a finished load replaces the active scene here
//   3. OnStart of components that have not started (see Component.h for when they qualify)
//   4. as many physics steps as the time accumulator owes; each: OnStep hooks, the systems' PhysicsStep
//      (simulation, then trigger enters and exits)
//   5. OnFrame hooks
//   6. routines whose waits are over resume
//   7. systems' Animate (tweens, animators; animation events fire here)
//   8. OnAfterFrame hooks, then the systems' AfterFrame (camera brains)
//   9. systems' Render
//  10. deferred destroys are applied (OnDisable, OnDestroy, handles turn false)
// Within every phase (and in OnObjectDestroyed) the systems run in the order they were installed with
// AddSystem, so whoever installs them fixes their order; the game does it in one place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

// Engine modules (physics, tweens, animators, cameras, rendering) plug into the frame here.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PhysicsStep(float fixedDtSec) { (void)fixedDtSec; }
    virtual void Animate(float dtSec, float unscaledDtSec) {
        (void)dtSec;
        (void)unscaledDtSec;
    }
    virtual void AfterFrame() {}
    virtual void Render() {}
    // Called when a scene object is about to be destroyed (before its components' OnDestroy).
    virtual void OnObjectDestroyed(GameObject& object) { (void)object; }
};

struct TimeState {
    double time = 0;          // game time, seconds
    double unscaledTime = 0;  // seconds since start, unaffected by timeScale
    float deltaTime = 0;      // this frame's game delta (fixedDeltaTime inside physics steps)
    float unscaledDeltaTime = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;          // physics step length
    float maximumDeltaTime = 1.0f / 3.0f;  // caps the game delta of one frame
    double fixedTime = 0;
    long long frameCount = 0;
    int targetFrameRate = -1;  // -1: platform default
    bool inFixedStep = false;
    double accumulator = 0;
};

class SceneLoadOperation {
public:
    float progress = 0.0f;  // 0 .. 1, advanced over frames
    bool isDone = false;
    bool failed = false;
    std::string error;
    std::string sceneName;
    std::function<void()> completed;  // called once when done (success or failure)
};

// Turns a scene name into objects in the given scene. Prepare runs a frame ahead of Build so that the
// load is spread over frames; either may fail with an error naming the file.
struct SceneSource {
    std::function<std::shared_ptr<void>(const std::string& name, std::string* error)> prepare;
    std::function<bool(Scene& scene, const std::shared_ptr<void>& prepared, std::string* error)> build;
};

// A small dense number per system type, handed out on first use (process-wide, so every engine agrees).
size_t NextSystemSlot();
template <class T>
size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
}
// The same for the component types that scene searches ask for.
size_t NextQuerySlot();
template <class T>
size_t QuerySlot() {
    static const size_t slot = NextQuerySlot();
    return slot;
}

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the most recently constructed that still lives).
    static Engine& Current();
    static bool HasCurrent();

    void Frame(float unscaledDtSec);
    // Runs n frames of dt each (tests, headless driver).
    void RunFrames(int n, float dtSec);

    TimeState& Time() { return _time; }
    const TimeState& Time() const { return _time; }
    engine::Input& Input() { return _input; }

    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    void MarkPersistent(GameObject& object);

    void SetSceneSource(SceneSource source) { _sceneSource = std::move(source); }
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads a scene at once (tests, the first scene): replaces the active scene now.
    bool LoadSceneNow(const std::string& name, std::string* error);

    // Object creation scope: while open, OnCreate/OnEnable of new components is deferred until the
    // outermost scope closes, so a whole tree exists (fields set, references resolved) first.
    void BeginCreation() { ++_creationDepth; }
    void EndCreation();

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys now, outside the frame order (tests and teardown only).
    void DestroyImmediate(GameObject& object);

    // Scene searches: objects of the active scene, then of the persistent one, each in creation order,
    // components in their object's order. An answer is kept until the scenes change (Scene::Revision),
    // so asking every frame costs a copy of what was found, not a walk of every component.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = FoundOfType(QuerySlot<T>(), includeInactive, &CastTo<T>);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = FoundOfType(QuerySlot<T>(), includeInactive, &CastTo<T>);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* FindByName(const std::string& name) const;

    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        const size_t slot = SystemSlot<T>();
        if (_systemsBySlot.size() <= slot) _systemsBySlot.resize(slot + 1, nullptr);
        _systemsBySlot[slot] = system.get();
        _systems.push_back(std::move(system));
        return ref;
    }
    // Components ask for their system every frame: an index into a short array, not a hash lookup.
    template <class T>
    T* GetSystem() const {
        const size_t slot = SystemSlot<T>();
        return slot < _systemsBySlot.size() ? static_cast<T*>(_systemsBySlot[slot]) : nullptr;
    }

    // Routines (used through Component).
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    bool IsRoutineRunning(RoutineId id) const;
    size_t RoutineCount() const { return _routines.size(); }

    // Parking of per-frame hooks (used through Component::ParkHook and WakeHook).
    void ParkHook(Component& c, HookBits hook, const HookWake& wake);
    void WakeHook(Component& c, HookBits hook);

    // Component lifecycle plumbing (used by GameObject).
    void OnComponentAdded(Component& c);
    void OnActivationChanged(GameObject& root);
    void OnComponentEnabledChanged(Component& c);

private:
    struct RoutineEntry {
        RoutineId id;
        Routine::Handle handle;
        Ref<Component> owner;
        bool finished = false;
    };
    // A parked hook's wake conditions (HookWake), read in order by the hook loop.
    struct Parked {
        const Transform* transform = nullptr;  // wakes once its version is no longer `version`
        const float* value = nullptr;          // wakes once it no longer equals `seen`
        bool (*gate)() = nullptr;              // wakes when it returns true
        uint32_t version = 0;
        float seen = 0.0f;
        bool asleep = false;
    };
    // The components with one per-frame hook, in creation order: raw pointers to call through, handles
    // beside them that are tested only once some component has died, and what parked ones wait for.
    struct HookList {
        std::vector<Component*> raw;
        std::vector<Ref<Component>> items;
        std::vector<Parked> parked;
        uint64_t sweptAt = 0;  // Component::s_deaths when the dead were last swept out
        void Add(Component& c, uint32_t& slot) {
            slot = static_cast<uint32_t>(raw.size());
            raw.push_back(&c);
            items.emplace_back(&c);
            parked.emplace_back();
        }
    };
    // The list of a hook bit and the component's slot index for it.
    HookList& ListOf(HookBits hook);
    static constexpr int SlotOf(HookBits hook) { return hook == HOOK_FRAME ? 0 : hook == HOOK_STEP ? 1 : 2; }

    void CreateComponent(Component& c);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);
    void RunStarts();
    template <uint32_t Bit>
    void RunHook(HookList& list);
    void RunRoutines();
    bool ResumeRoutine(RoutineEntry& r);
    void FlushDestroys();
    void DestroyObjectNow(GameObject& object);
    void AdvanceSceneLoads();
    void UnloadActiveScene();
    template <class T>
    static void* CastTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    // What a search for the type in `slot` finds (as T*, through `cast`), from the kept answer while
    // the scenes have not changed since it was made.
    const std::vector<void*>& FoundOfType(size_t slot, bool includeInactive, void* (*cast)(Component*)) const;
    // The live, active objects not marked for destruction, in search order (kept like the answers).
    const std::vector<GameObject*>& SearchableObjects() const;
    // Queries walk every object: a template, so the per-object step is inlined (defined in Engine.cpp).
    template <class Fn>
    void ForEachObject(Fn&& fn) const;

    TimeState _time;
    engine::Input _input;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    SceneSource _sceneSource;
    struct PendingLoad {
        std::shared_ptr<SceneLoadOperation> op;
        std::shared_ptr<void> prepared;
        int stage = 0;
    };
    std::vector<PendingLoad> _loads;

    int _creationDepth = 0;
    std::vector<Ref<Component>> _deferredCreation;
    std::vector<Ref<Component>> _pendingStart;  // in creation order (_createSeq)
    uint64_t _nextCreateSeq = 0;
    HookList _frameHooks, _stepHooks, _afterFrameHooks;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;

    std::vector<RoutineEntry> _routines;
    RoutineId _nextRoutine = 0;

    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<EngineSystem*> _systemsBySlot;  // by SystemSlot<T>()
    struct KeptAnswer {
        uint64_t revision = ~uint64_t(0);
        std::vector<void*> found;
    };
    mutable std::vector<KeptAnswer> _keptAnswers;  // by QuerySlot<T>() * 2 + includeInactive
    struct KeptObjects {
        uint64_t revision = ~uint64_t(0);
        std::vector<GameObject*> objects;
    };
    mutable KeptObjects _keptObjects;  // SearchableObjects()
    Engine* _previous = nullptr;
};

// Game-facing time, read from the current engine.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static long long frameCount();
};

}  // namespace engine
