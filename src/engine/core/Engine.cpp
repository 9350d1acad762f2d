/*
 * Runs the game's frame and the order in which components are created, enabled, started, called
 * and destroyed. Creation feeds the hook lists and a start queue; Frame then advances scene loads,
 * delivers starts, runs fixed physics steps, frame hooks, routines, animation, after-frame hooks
 * and rendering, and applies queued destruction last. Two scenes hold the objects: the active one,
 * emptied on a load, and a persistent one. Component deaths raise a counter that tells the hook
 * lists to compact, and scene changes move a revision that tells kept search answers to refill.
 * Static helpers reach all this through the current engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// The dense number of a most-derived component type (a type seen through two type_info objects gets
// two numbers, which is harmless).
uint32_t SearchTypeOf(const Component& c) {
    static std::unordered_map<const std::type_info*, uint32_t> numbers;
    // The size is read before the insertion, so the first type gets 0 and the next 1; a type
    // already present keeps its number.
    return numbers.emplace(&typeid(c), static_cast<uint32_t>(numbers.size())).first->second;
}

// What a search's cast does to a component of one most-derived type: unknown until first met, then
// either no match or a match at a fixed offset from the Component part (the layout of a type is fixed).
struct CastOutcome {
    enum : uint8_t { Unknown, Miss, Hit } state = Unknown;
    std::ptrdiff_t offset = 0;
};
// By query slot, then by search type; shared by every engine, as types are.
std::vector<std::vector<CastOutcome>>& CastOutcomes() {
    static std::vector<std::vector<CastOutcome>> outcomes;
    return outcomes;
}
}  // namespace

template <class Fn>
void Engine::ForEachObject(Fn&& fn) const {
    // The active scene comes first, so searches that keep the first match prefer it over the
    // persistent one.
    for (Scene* s : {_active.get(), _persistent.get()}) {
        if (!s) continue;
        for (auto& o : s->_objects)
            if (o->IsAlive()) fn(*o);
    }
}

size_t NextSystemSlot() {
    static size_t next = 0;
    return next++;
}

size_t NextQuerySlot() {
    static size_t next = 0;
    return next++;
}

Engine::Engine()
    : _active(std::make_unique<Scene>("Untitled")), _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Remembered so that an engine created while another is current hands the role back when it is
    // destroyed.
    _previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Tear down while this engine is still current so that OnDestroy hooks can reach it.
    g_current = this;
    // Routine frames go first, while the components their locals may refer to still exist.
    for (auto& r : _routines)
        if (r.handle) r.handle.destroy();
    _routines.clear();
    // Everything is marked dead before either scene is freed, so handles tested by destructors
    // during the resets below already read false.
    ForEachObject([](GameObject& o) { o.MarkGone(); });
    Scene::NoteChange();
    for (Scene* s : {_active.get(), _persistent.get()})
        for (auto& o : s->_objects)
            for (auto& c : o->_components) {
                c->MarkDestroyed();
                ++Component::s_deaths;
            }
    _active.reset();
    _persistent.reset();
    _systems.clear();
    g_current = _previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- frame ----

void Engine::Frame(float unscaledDtSec) {
    // An engine may be stepped while another is current; this one takes over for the frame and
    // gives the role back at the end, or keeps it if there was none.
    Engine* outer = g_current;
    g_current = this;
    TimeState& t = _time;
    t.unscaledDeltaTime = unscaledDtSec;
    t.unscaledTime += unscaledDtSec;
    // The cap applies before the scale: with a maximum of 0.1, a 0.5 s hitch at scale 2 advances
    // game time by 0.2 s. The unscaled clock above takes the full 0.5.
    t.deltaTime = std::min(unscaledDtSec, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    _input.BeginFrame();
    // Loads advance before the starts, so the components of a scene activated here get OnStart in
    // this same frame.
    AdvanceSceneLoads();
    RunStarts();

    t.accumulator += t.deltaTime;
    // The cap is how many steps fit in the longest unscaled frame: a maximum of 0.25 and a step of
    // 0.0625 allow 4. The inner floor avoids dividing by zero, the outer one keeps at least one
    // step possible.
    int maxSteps = std::max(1, static_cast<int>(std::ceil(t.maximumDeltaTime / std::max(1e-4f, t.fixedDeltaTime))));
    int steps = 0;
    // A small epsilon keeps 0.02 s frames from drifting into a skipped step through rounding.
    while (t.fixedDeltaTime > 0 && t.accumulator + 1e-7 >= t.fixedDeltaTime && steps < maxSteps) {
        t.inFixedStep = true;
        float frameDelta = t.deltaTime;
        // Code that reads the delta time inside a step gets the step length; the frame's own value
        // is put back afterwards for the frame hooks.
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        RunHook<HOOK_STEP>(_stepHooks);
        for (auto& s : _systems) s->PhysicsStep(t.fixedDeltaTime);
        t.deltaTime = frameDelta;
        t.inFixedStep = false;
        t.accumulator -= t.fixedDeltaTime;
        ++steps;
    }
    // Backlog beyond the cap is dropped, so the simulation slows down rather than chasing an ever
    // longer debt. With the numbers above and scale 3, a 0.25 s frame adds 0.75; four steps use
    // 0.25 and the remaining 0.5 is discarded.
    if (steps == maxSteps && t.accumulator > t.fixedDeltaTime) t.accumulator = 0;

    RunHook<HOOK_FRAME>(_frameHooks);
    RunRoutines();
    for (auto& s : _systems) s->Animate(t.deltaTime, t.unscaledDeltaTime);
    RunHook<HOOK_AFTER_FRAME>(_afterFrameHooks);
    for (auto& s : _systems) s->AfterFrame();
    for (auto& s : _systems) s->Render();
    FlushDestroys();
    ++t.frameCount;
    g_current = outer ? outer : this;
}

void Engine::RunFrames(int n, float dtSec) {
    for (int i = 0; i < n; ++i) Frame(dtSec);
}

// ---- lifecycle ----

void Engine::OnComponentAdded(Component& c) {
    // Inside a creation batch the component only queues, so no OnCreate sees a half-built
    // instance; EndCreation delivers it.
    if (_creationDepth > 0) {
        _deferredCreation.emplace_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) CreateComponent(c);
}

void Engine::EndCreation() {
    if (_creationDepth == 0) return;
    // Batches nest, and only the outermost end delivers. A call without a matching begin is
    // ignored above.
    if (--_creationDepth > 0) return;
    // The queue is emptied before any hook runs, because an OnCreate may open a batch of its own
    // and fill it again. The loop then passes over components that died, were created meanwhile or
    // sit on an inactive object; the last are created when that object is activated.
    auto batch = std::move(_deferredCreation);
    _deferredCreation.clear();
    for (auto& ref : batch)
        if (ref && !ref->_created && ref->gameObject().activeInHierarchy()) CreateComponent(*ref);
}

void Engine::CreateComponent(Component& c) {
    if (c._created) return;
    // Set before the hooks run, so an OnCreate that leads back here cannot create the component
    // twice.
    c._created = true;
    if (c._hooks & HOOK_FRAME) _frameHooks.Add(c, c._hookSlot[SlotOf(HOOK_FRAME)]);
    if (c._hooks & HOOK_STEP) _stepHooks.Add(c, c._hookSlot[SlotOf(HOOK_STEP)]);
    if (c._hooks & HOOK_AFTER_FRAME) _afterFrameHooks.Add(c, c._hookSlot[SlotOf(HOOK_AFTER_FRAME)]);
    c._createSeq = ++_nextCreateSeq;
    _pendingStart.emplace_back(&c);
    // OnCreate may destroy its own component; the handle shows that before the component is
    // touched again. A disabled component still gets OnCreate, but its OnEnable waits.
    Ref<Component> alive(&c);
    try {
        c.OnCreate();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    if (alive && c.IsActiveAndEnabled()) DeliverEnable(c);
}

// Called whenever a component may have become active; the flags make repeated calls harmless. The
// start queue is handled before the early return.
void Engine::DeliverEnable(Component& c) {
    if (c._startDormant && !c._started) {
        // Back in the queue at its place by creation order, where it would have waited all along.
        c._startDormant = false;
        // Walks back from the end past later and dead entries. With 3, 7 and 9 waiting, a
        // component numbered 5 passes 9 and 7 and lands after 3.
        auto at = _pendingStart.end();
        while (at != _pendingStart.begin()) {
            const Ref<Component>& before = *(at - 1);
            if (before && before->_createSeq < c._createSeq) break;
            --at;
        }
        _pendingStart.insert(at, Ref<Component>(&c));
    }
    if (c._enableDelivered || !c._created) return;
    // This flag pairs the hooks: OnEnable cannot run again until DeliverDisable has cleared it,
    // and OnDisable runs only if it is set. Both change it before calling the hook, so a hook that
    // toggles its own component does not repeat itself.
    c._enableDelivered = true;
    // Enabled again, it may have work its parked hooks do not know of.
    for (HookBits hook : {HOOK_FRAME, HOOK_STEP, HOOK_AFTER_FRAME}) WakeHook(c, hook);
    try {
        c.OnEnable();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void Engine::DeliverDisable(Component& c) {
    if (!c._enableDelivered) return;
    c._enableDelivered = false;
    // Routines are marked finished before OnDisable runs, so none is resumed for a component that
    // is off.
    StopRoutines(c);
    try {
        c.OnDisable();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

// Brings each component in line with its object's new state: created if it never was, otherwise
// enabled or disabled. Activity is read again for every component, because an earlier hook may
// have switched the object back.
void Engine::OnActivationChanged(GameObject& object) {
    // Copy: hooks may add components to this object.
    std::vector<Ref<Component>> comps;
    for (auto& c : object._components) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        if (!ref) continue;
        Component& c = *ref;
        if (object.activeInHierarchy()) {
            if (_creationDepth > 0 && !c._created) continue;  // the creation batch handles it
            if (!c._created) CreateComponent(c);
            else if (c.IsActiveAndEnabled()) DeliverEnable(c);
        } else {
            DeliverDisable(c);
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    // A component not yet created needs nothing here; CreateComponent checks the enabled state
    // itself.
    if (!c._created) return;
    if (c.IsActiveAndEnabled()) DeliverEnable(c);
    else DeliverDisable(c);
}

void Engine::RunStarts() {
    if (_pendingStart.empty()) return;
    // Taken out first, so a component queued by an OnStart lands in a fresh queue and leaves this
    // loop's batch untouched.
    auto batch = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& ref : batch) {
        if (!ref || ref->_started) continue;
        Component& c = *ref;
        // Tested at the component's own turn, since an earlier OnStart in the batch may have
        // disabled it.
        if (!c.IsActiveAndEnabled()) {
            // Set aside rather than re-checked every frame (a bot's switched-off ragdoll colliders);
            // enabling it puts it back (DeliverEnable).
            c._startDormant = true;
            continue;
        }
        c._started = true;
        try {
            c.OnStart();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    // Components created (or enabled again) during this phase are in _pendingStart and wait for the
    // next frame.
}

Engine::HookList& Engine::ListOf(HookBits hook) {
    switch (hook) {
        case HOOK_FRAME: return _frameHooks;
        case HOOK_STEP: return _stepHooks;
        case HOOK_AFTER_FRAME: return _afterFrameHooks;
    }
    return _frameHooks;
}

// Puts a hook to sleep by storing what RunHook will compare at each later turn. Parking from
// inside the hook takes effect from its next turn.
void Engine::ParkHook(Component& c, HookBits hook, const HookWake& wake) {
    const uint32_t slot = c._hookSlot[SlotOf(hook)];
    HookList& list = ListOf(hook);
    // Ignored when the component has no place in the list, as before its creation or when its type
    // does not override the hook. The pointer comparison also rejects a slot number that now
    // belongs to another component.
    if (slot == Component::NO_HOOK_SLOT || slot >= list.raw.size() || list.raw[slot] != &c) return;
    Parked& p = list.parked[slot];
    p.transform = wake.transformMoves ? &c.transform() : nullptr;
    if (p.transform) p.transform->LocalToWorld();  // read clean: only then does every later change move the version
    p.version = p.transform ? p.transform->Version() : 0;
    p.value = wake.value;
    // A copy of the field as it is now; the pointer is kept as well, so the field must live as
    // long as the parked component.
    p.seen = wake.value ? *wake.value : 0.0f;
    p.gate = wake.gate;
    p.asleep = true;
}

void Engine::WakeHook(Component& c, HookBits hook) {
    const uint32_t slot = c._hookSlot[SlotOf(hook)];
    HookList& list = ListOf(hook);
    if (slot != Component::NO_HOOK_SLOT && slot < list.raw.size() && list.raw[slot] == &c)
        list.parked[slot].asleep = false;
}

void Component::ParkHook(HookBits hook, const HookWake& wake) {
    if (Engine::HasCurrent()) Engine::Current().ParkHook(*this, hook, wake);
}

void Component::WakeHook(HookBits hook) {
    if (Engine::HasCurrent()) Engine::Current().WakeHook(*this, hook);
}

// Calls one kind of hook on every component in its list, in list order. Dead entries are squeezed
// out first, parked ones are tested for a reason to wake, and the rest run if started, enabled and
// active.
template <uint32_t Bit>
void Engine::RunHook(HookList& list) {
    constexpr int slotIndex = SlotOf(static_cast<HookBits>(Bit));
    // Compacts only after some component has died. Survivors slide down in order and their slot
    // numbers follow: of A, a dead entry and B, B moves from 2 to 1, and without the rewrite
    // ParkHook and WakeHook would miss it.
    if (list.sweptAt != Component::s_deaths) {
        size_t kept = 0;
        for (size_t i = 0; i < list.raw.size(); ++i) {
            if (!list.items[i]) continue;
            if (kept != i) {
                list.raw[kept] = list.raw[i];
                list.items[kept] = std::move(list.items[i]);
                list.parked[kept] = list.parked[i];
                list.raw[kept]->_hookSlot[slotIndex] = static_cast<uint32_t>(kept);
            }
            ++kept;
        }
        list.raw.resize(kept);
        list.items.resize(kept);
        list.parked.resize(kept);
        list.sweptAt = Component::s_deaths;
    }
    // A gate's answer holds until some hook runs: a run of parked hooks behind one gate asks it once.
    bool (*askedGate)() = nullptr;
    bool gateOpen = false;
    // Hooks may add components (appended, called from the next frame on) and, rarely, destroy some at
    // once (a scene loaded from a hook): then the handles say which of the rest still live.
    const size_t count = list.raw.size();
    constexpr size_t AHEAD = 16;  // parked hooks read lines scattered over the heap: ask for them early
    for (size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count) {
            if (const Parked& next = list.parked[i + AHEAD]; next.asleep) {
                if (next.transform) __builtin_prefetch(&next.transform->_version);
                if (next.value) __builtin_prefetch(next.value);
            }
        }
        // The handle is consulted only if a death occurred since the sweep; otherwise the raw
        // pointers are known to be live and the check costs one comparison.
        if (list.sweptAt != Component::s_deaths && !list.items[i]) continue;
        if (Parked& p = list.parked[i]; p.asleep) {
            // Written as a negated equality so that a NaN, which never equals itself, wakes the
            // hook instead of letting it sleep.
            bool wakes = (p.transform && p.transform->Version() != p.version) || (p.value && !(*p.value == p.seen));
            if (!wakes && p.gate) {
                if (p.gate != askedGate) {
                    askedGate = p.gate;
                    gateOpen = p.gate();
                }
                wakes = gateOpen;
            }
            if (!wakes) continue;
            // A woken hook stays awake until it parks itself again, even if the test below skips
            // it this time.
            p.asleep = false;
        }
        Component* c = list.raw[i];
        if (!c->_started || !c->_enabled || c->_destroyRequested || !c->_gameObject ||
            !c->_gameObject->activeInHierarchy())
            continue;
        // The hook about to run may change what a gate reads, so the next parked hook must ask
        // again.
        askedGate = nullptr;
        try {
            if constexpr (Bit == HOOK_FRAME) c->OnFrame();
            else if constexpr (Bit == HOOK_STEP) c->OnStep();
            else c->OnAfterFrame();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

// ---- routines ----

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    // From here the engine owns the coroutine frame and must destroy it on every path; an empty
    // routine yields 0, the id that names none.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    // An owner still waiting for its creation may start routines; one that was created but is now
    // inactive may not.
    if (!owner.IsActiveAndEnabled() && owner._created) {
        Log::Warning("Routine not started: component '" + owner.TypeName() + "' on '" + owner.name() + "' is inactive");
        h.destroy();
        return 0;
    }
    RoutineId id = ++_nextRoutine;
    _routines.push_back({id, h, Ref<Component>(&owner), false});
    // Run to the first wait now. The vector may grow while it runs: find the entry by id afterwards.
    h.resume();
    if (h.done()) {
        for (auto& r : _routines)
            if (r.id == id) r.finished = true;
    }
    // The entry may be finished because the routine ran to its end, or because it was stopped
    // during this first run. Either way its frame goes now, and the returned id names a routine
    // that is no longer running.
    for (auto it = _routines.begin(); it != _routines.end(); ++it)
        if (it->id == id) {
            if (it->finished) {
                it->handle.destroy();
                _routines.erase(it);
            }
            break;
        }
    return id;
}

bool Engine::ResumeRoutine(RoutineEntry& r) {
    r.handle.resume();
    return r.handle.done();
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& r : _routines)
        if (r.id == id && !r.finished) {
            r.finished = true;
            // A routine may stop itself while running: destroy its frame later, not from inside.
        }
}

// Only marks the entries, which makes it callable from inside one of these routines. The frames
// are destroyed later by the sweeps in RunRoutines and FlushDestroys, or by StartRoutine for one
// still in its first run.
void Engine::StopRoutines(const Component& owner) {
    for (auto& r : _routines)
        if (r.owner.Raw() == &owner) r.finished = true;
}

bool Engine::IsRoutineRunning(RoutineId id) const {
    for (const auto& r : _routines)
        if (r.id == id) return !r.finished;
    return false;
}

void Engine::RunRoutines() {
    // Counted up front, so routines started during this pass are not resumed until the next frame;
    // they already ran to their first wait in StartRoutine.
    size_t count = _routines.size();
    for (size_t i = 0; i < count && i < _routines.size(); ++i) {
        RoutineEntry& r = _routines[i];
        if (r.finished) continue;
        // Covers owners that died or went inactive without their routines having been marked.
        if (!r.owner || !r.owner->IsActiveAndEnabled()) {
            r.finished = true;
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = false;
        switch (p.wait) {
            case RoutineWait::None: ready = true; break;
            // The tolerance absorbs rounding in the summed clock: a wait until 0.5 is over at
            // 0.4999995 instead of costing another frame.
            case RoutineWait::GameTime: ready = _time.time + 1e-6 >= p.resumeAt; break;
            case RoutineWait::RealTime: ready = _time.unscaledTime + 1e-6 >= p.resumeAt; break;
            // The frame count rises at the end of Frame, so a wait holding 7 is over once the
            // count reads 8.
            case RoutineWait::NextFrame: ready = _time.frameCount > p.frame; break;
            case RoutineWait::Until: ready = !p.until || p.until(); break;
        }
        if (!ready) continue;
        Routine::Handle h = r.handle;
        RoutineId id = r.id;
        h.resume();  // may start routines: `r` may dangle after this
        // Looked up by id, since the resume may have moved the entries.
        if (h.done())
            for (auto& e : _routines)
                if (e.id == id) e.finished = true;
    }
    // Frames are destroyed only after the loop, when none of this pass's routines is still being
    // resumed.
    for (auto& r : _routines)
        if (r.finished && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(_routines, [](const RoutineEntry& r) { return r.finished; });
}

// ---- destruction ----

void Engine::Destroy(GameObject& object) {
    // Requests are queued for the end of the frame, and a second one for the same object does
    // nothing. Its components are told to disable only at the flush, whereas the component
    // overload below delivers OnDisable at once.
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    Scene::NoteChange();
    _destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    Scene::NoteChange();
    DeliverDisable(component);
    _destroyComponents.emplace_back(&component);
}

// Runs the hooks and removes the object before returning, so the caller must not use the reference
// afterwards. An earlier queued request for it is skipped by the flush, because its handle then
// reads false.
void Engine::DestroyImmediate(GameObject& object) {
    object._destroyRequested = true;
    Scene::NoteChange();
    DestroyObjectNow(object);
    _active->RemoveDead();
    _persistent->RemoveDead();
}

// Ends an object and everything below it. The children are walked over a copy because each one
// detaches itself from its parent on the way out. The dead object stays in its scene's list until
// the caller runs RemoveDead.
void Engine::DestroyObjectNow(GameObject& object) {
    if (!object.IsAlive()) return;
    // Children first, as their components may refer up to their parents while they go.
    for (GameObject* child : std::vector<GameObject*>(object.transform().Children())) DestroyObjectNow(*child);
    // Systems hear of it first, while the object still has its components and its parent.
    for (auto& s : _systems) s->OnObjectDestroyed(object);
    // Every component is disabled before the first OnDestroy, so no sibling is still enabled by
    // the time that hook runs. Both loops test for life again, since a hook may have destroyed a
    // neighbour.
    for (auto& c : object._components) {
        if (!c->IsAlive()) continue;
        DeliverDisable(*c);
    }
    for (auto& c : object._components) {
        if (!c->IsAlive()) continue;
        StopRoutines(*c);
        if (c->_created) {
            try {
                c->OnDestroy();
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
        c->MarkDestroyed();
        // Makes the next RunHook sweep its list, and makes one already under way check its
        // handles.
        ++Component::s_deaths;
    }
    object.transform().DetachFromParent();
    object.MarkGone();
    Scene::NoteChange();
}

// Applies the queued requests, components before objects, in rounds. After 64 rounds whatever is
// still being requested waits for the next frame, so hooks that keep destroying new things cannot
// hang this one.
void Engine::FlushDestroys() {
    // OnDestroy may request more destruction: loop until nothing is pending.
    for (int guard = 0; guard < 64 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++guard) {
        auto comps = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : comps) {
            if (!ref) continue;
            Component& c = *ref;
            // Catches routines of a component that was never enabled, for which DeliverDisable
            // returned early, and any started since.
            StopRoutines(c);
            if (c._created) {
                try {
                    c.OnDestroy();
                } catch (const std::exception& e) {
                    Log::Exception(e);
                }
            }
            c.MarkDestroyed();
            ++Component::s_deaths;
            // The erase frees the component, so everything that needs it, from OnDestroy to
            // marking its handles dead, has to come before.
            auto& list = c.gameObject()._components;
            std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
            Scene::NoteChange();
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects)
            if (ref) DestroyObjectNow(*ref);
    }
    for (auto& r : _routines)
        if (r.finished && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(_routines, [](const RoutineEntry& r) { return r.finished; });
    _active->RemoveDead();
    _persistent->RemoveDead();
}

// ---- scenes ----

void Engine::MarkPersistent(GameObject& object) {
    // The whole tree moves, since a child cannot live in another scene than its root.
    GameObject& root = object.transform().Root().gameObject();
    if (&root.scene() == _persistent.get()) return;
    root.scene().MoveTo(root, *_persistent);
}

// Only queues the request. The caller shares the operation and can poll its progress or set its
// completed callback before the load advances.
std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    _loads.push_back({op, nullptr, 0});
    return op;
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
    if (!_sceneSource.prepare || !_sceneSource.build) {
        if (error) *error = "no scene source is set";
        return false;
    }
    std::string err;
    // Prepared before anything is unloaded, so an unknown or broken scene leaves the current one
    // running. A failure in the build below comes too late for that.
    auto prepared = _sceneSource.prepare(name, &err);
    if (!prepared) {
        if (error) *error = err;
        Log::Error(err);
        return false;
    }
    UnloadActiveScene();
    // The Scene object itself is kept; it is emptied, renamed and filled again.
    Scene* target = _active.get();
    target->_name = name;
    BeginCreation();
    bool ok = _sceneSource.build(*target, prepared, &err);
    EndCreation();
    if (!ok) {
        if (error) *error = err;
        Log::Error(err);
    }
    return ok;
}

void Engine::UnloadActiveScene() {
    // Unload: every object of the active scene is destroyed now (persistent objects stay).
    for (GameObject* root : _active->RootObjects()) {
        root->_destroyRequested = true;
        Scene::NoteChange();
        DestroyObjectNow(*root);
    }
    _active->RemoveDead();
}

// Moves the oldest request on by one stage per frame. One made during frame 10, after this call,
// shows 0.1 in frame 11, is read in 12, waits at 0.9 in 13 and is activated in 14. Later requests
// wait until it has left the queue.
void Engine::AdvanceSceneLoads() {
    if (_loads.empty()) return;
    PendingLoad& load = _loads.front();
    auto& op = *load.op;
    std::string err;
    auto fail = [&](const std::string& message) {
        op.failed = true;
        op.error = message;
        op.isDone = true;
        op.progress = 1.0f;
        Log::Error(message);
        // Copied because the erase may release the last reference to the operation. It is called
        // after the erase, so a callback that queues another load finds this one gone.
        auto done = op.completed;
        _loads.erase(_loads.begin());
        if (done) done();
    };
    switch (load.stage) {
        case 0:  // the request is seen
            op.progress = 0.1f;
            load.stage = 1;
            return;
        case 1:  // read and parse the scene file
            if (!_sceneSource.prepare) return fail("no scene source is set");
            load.prepared = _sceneSource.prepare(op.sceneName, &err);
            if (!load.prepared) return fail(err.empty() ? "scene '" + op.sceneName + "' not found" : err);
            op.progress = 0.5f;
            load.stage = 2;
            return;
        case 2:  // ready to activate
            op.progress = 0.9f;
            load.stage = 3;
            return;
        default: {  // activate: the old scene goes, the new one is built and starts this frame
            UnloadActiveScene();
            _active->_name = op.sceneName;
            // Holds back every OnCreate until the whole scene is built; EndCreation then runs them
            // before the operation reports that it is done.
            BeginCreation();
            bool ok = _sceneSource.build(*_active, load.prepared, &err);
            EndCreation();
            if (!ok) return fail(err);
            op.progress = 1.0f;
            op.isDone = true;
            auto done = op.completed;
            _loads.erase(_loads.begin());
            if (done) done();
        }
    }
}

// ---- queries ----

const std::vector<void*>& Engine::FoundOfType(size_t slot, bool includeInactive, void* (*cast)(Component*)) const {
    // Each query has two kept answers: slot 3 uses entry 6 for active objects and 7 when inactive
    // ones count too.
    const size_t at = slot * 2 + (includeInactive ? 1 : 0);
    if (_keptAnswers.size() <= at) _keptAnswers.resize(at + 1);
    KeptAnswer& kept = _keptAnswers[at];
    // While the scene revision stands still the last answer is returned as it is. A later search
    // may refill the list, so callers should not hold on to the reference.
    if (kept.revision == Scene::Revision()) return kept.found;
    kept.found.clear();
    auto& outcomesBySlot = CastOutcomes();
    if (outcomesBySlot.size() <= slot) outcomesBySlot.resize(slot + 1);
    std::vector<CastOutcome>& outcomes = outcomesBySlot[slot];
    ForEachObject([&](GameObject& o) {
        if (o._destroyRequested) return;
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (auto& c : o._components) {
            if (!c->IsAlive() || c->_destroyRequested) continue;
            if (c->_searchType == ~uint32_t(0)) c->_searchType = SearchTypeOf(*c);
            if (outcomes.size() <= c->_searchType) outcomes.resize(c->_searchType + 1);
            CastOutcome& outcome = outcomes[c->_searchType];
            char* const base = reinterpret_cast<char*>(c.get());
            if (outcome.state == CastOutcome::Unknown) {
                // The real cast runs once per query and component type. If the wanted part lies 48
                // bytes past the Component part, 48 is kept, and later components of that type are
                // answered by adding it.
                void* t = cast(c.get());
                outcome.state = t ? CastOutcome::Hit : CastOutcome::Miss;
                outcome.offset = t ? static_cast<char*>(t) - base : 0;
            }
            if (outcome.state == CastOutcome::Hit) kept.found.push_back(base + outcome.offset);
        }
    });
    kept.revision = Scene::Revision();
    return kept.found;
}

// Kept by revision like FoundOfType, so it is right only if every change to an object's activity
// or pending destruction moves the revision.
const std::vector<GameObject*>& Engine::SearchableObjects() const {
    std::vector<GameObject*>& objects = _keptObjects.objects;
    if (_keptObjects.revision == Scene::Revision()) return objects;
    objects.clear();
    ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o._destroyRequested) objects.push_back(&o);
    });
    _keptObjects.revision = Scene::Revision();
    return objects;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    // Tags may change without a scene revision: they are compared on every search.
    for (GameObject* o : SearchableObjects())
        if (o->tag() == tag) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : SearchableObjects())
        if (o->tag() == tag) out.push_back(o);
    return out;
}

GameObject* Engine::FindByName(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk cannot stop early, so the test for an earlier find keeps the first match. Names
        // are compared afresh on each call and nothing is kept.
        if (!found && o.activeInHierarchy() && o.name() == name) found = &o;
    });
    return found;
}

// ---- Time facade ----

float Time::deltaTime() { return Engine::Current().Time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().Time().unscaledDeltaTime; }
// The clock is kept in double precision and narrowed here: from 131072 s on, a float moves in
// steps of 1/64 s. Long runs should use timeAsDouble.
float Time::time() { return static_cast<float>(Engine::Current().Time().time); }
double Time::timeAsDouble() { return Engine::Current().Time().time; }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().Time().unscaledTime); }
float Time::fixedDeltaTime() { return Engine::Current().Time().fixedDeltaTime; }
float Time::timeScale() { return Engine::Current().Time().timeScale; }
// A negative scale becomes 0, which stops game time and new physics steps while the unscaled clock
// runs on.
void Time::SetTimeScale(float scale) { Engine::Current().Time().timeScale = std::max(0.0f, scale); }
// Keeps the step positive, as Frame takes no physics steps at all for a length of 0; asking for 0
// gives 0.0001.
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().Time().fixedDeltaTime = std::max(0.0001f, seconds); }
long long Time::frameCount() { return Engine::Current().Time().frameCount; }

}  // namespace engine
