/*
 * Drives a real Engine frame by frame and checks when component hooks, engine systems, object
 * destruction, scene loads and searches take effect. Helper components append short entries such
 * as "r.start" to one shared list, g_calls; a test clears that list, runs a step and compares what
 * was added, so the order between different objects shows as well. The fixture gives each test its
 * own engine, which GameObject::Create reaches without being passed it. Destruction asked for
 * through Destroy is completed by a later Frame call, so tests run one before they check that
 * references have turned false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Each hook records the id as it stands at the moment of the call, so a test may change id after
// AddComponent and later entries carry the new name.
struct Recorder : Component {
    Recorder() = default;
    explicit Recorder(std::string name) : id(std::move(name)) {}
    std::string id = "r";
    void OnCreate() override { g_calls.push_back(id + ".create"); }
    void OnEnable() override { g_calls.push_back(id + ".enable"); }
    void OnDisable() override { g_calls.push_back(id + ".disable"); }
    void OnStart() override { g_calls.push_back(id + ".start"); }
    void OnFrame() override { g_calls.push_back(id + ".frame"); }
    void OnStep() override { g_calls.push_back(id + ".step"); }
    void OnAfterFrame() override { g_calls.push_back(id + ".after"); }
    void OnDestroy() override { g_calls.push_back(id + ".destroy"); }
};

struct Quiet : Component {};

// A searched-for interface that is not the component's first base: found at its own address.
struct Marked {
    virtual ~Marked() = default;
    int mark = 7;
};
struct QuietMarked : Quiet, Marked {};

// Spawns a child object during its first frame.
struct Spawner : Component {
    Recorder* spawned = nullptr;
    void OnFrame() override {
        if (spawned) return;
        GameObject* o = GameObject::Create("child");
        spawned = o->AddComponent<Recorder>("s");
        g_calls.push_back("spawned");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        Log::SetConsoleEnabled(false);
    }
    Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, FrameOrderOfHooks) {
    GameObject* o = GameObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    // Create and enable run inside AddComponent, without waiting for a frame; start is left to the
    // next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
    g_calls.clear();
    engine.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.start", "r.step", "r.frame", "r.after"}));
    g_calls.clear();
    GameObject::Destroy(o);
    EXPECT_TRUE(Ref<Recorder>(r));  // alive until the end of the frame
    engine.Frame(0.02f);
    // The object marked by Destroy still gets its whole frame, and only then disable followed by
    // destroy. Start is absent because it ran in the frame before.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.step", "r.frame", "r.after", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, StartNeverInTheFrameOfCreation) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    engine.Frame(0.02f);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "s.enable"), g_calls.end());
    EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "s.start"), g_calls.end()) << "not in its first frame";
    g_calls.clear();
    engine.Frame(0.02f);
    // The Spawner ran too, but it returns early once it has a child and records nothing, so only
    // the child's calls appear.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.start", "s.step", "s.frame", "s.after"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksAndCreateOnFirstActivation) {
    GameObject* parent = GameObject::Create("p");
    // The parent is switched off before the child gets its component, so the Recorder has not been
    // active even once and its create is held back as well.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->activeInHierarchy());
    engine.RunFrames(3, 0.02f);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.disable"}));
    g_calls.clear();
    engine.Frame(0.02f);
    EXPECT_TRUE(g_calls.empty()) << "start waits until the component is active";
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameHooks) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    engine.Frame(0.02f);
    r->SetEnabled(false);
    g_calls.clear();
    engine.Frame(0.02f);
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.enable"}));
}

TEST_F(LifecycleTest, CreationScopeDefersCreateUntilTreeIsComplete) {
    engine.BeginCreation();
    GameObject* root = GameObject::Create("root");
    // Setting the id after AddComponent is early enough only because create waits for EndCreation;
    // outside the scope the entry would already read "r.create".
    root->AddComponent<Recorder>()->id = "a";
    GameObject* child = GameObject::Create("child", &root->transform());
    child->AddComponent<Recorder>()->id = "b";
    EXPECT_TRUE(g_calls.empty());
    engine.EndCreation();
    // Parent before child, and each component is enabled right after its own create, before the
    // next component is created.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndTurnsRefsFalse) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Ref<GameObject> childRef(child);
    Ref<Recorder> compRef(r);
    engine.Frame(0.02f);
    GameObject::Destroy(parent);
    GameObject::Destroy(parent);  // a second request is harmless
    engine.Frame(0.02f);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyComponentOnlyRemovesThatComponent) {
    GameObject* o = GameObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    o->AddComponent<Quiet>();
    // Destroy also takes a component. It vanishes from GetComponent at once, but the list returned
    // by Components() is checked only after the frame that completes the removal.
    GameObject::Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "pending removal is not found";
    engine.Frame(0.02f);
    EXPECT_EQ(o->Components().size(), 1u);
    EXPECT_NE(o->GetComponent<Quiet>(), nullptr);
}

TEST_F(LifecycleTest, HookMaskDetectsOverrides) {
    EXPECT_EQ(HookMaskOf<Quiet>(), 0u);
    EXPECT_EQ(HookMaskOf<Spawner>(), HOOK_FRAME);
    // Recorder overrides eight hooks, yet only the three per-frame ones set a bit; create, enable,
    // disable, start and destroy are not part of the mask.
    EXPECT_EQ(HookMaskOf<Recorder>(), HOOK_FRAME | HOOK_STEP | HOOK_AFTER_FRAME);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    (void)r;
    // A frame of zero length gets start out of the way without adding time to the accumulator, so
    // the sums below begin at 0.
    engine.Frame(0.0f);
    g_calls.clear();
    // With a step of 0.02, 0.05 gives two steps and leaves 0.01; adding 0.01 makes 0.02 and one
    // step; the last 0.005 is too short. That makes 3 in all.
    engine.Frame(0.05f);   // 2 steps, 0.01 carried
    engine.Frame(0.01f);   // 1 step
    engine.Frame(0.005f);  // none
    int steps = 0;
    for (auto& c : g_calls) steps += c == "r.step";
    EXPECT_EQ(steps, 3);
    engine.Time().timeScale = 0.0f;
    g_calls.clear();
    engine.Frame(0.1f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.step"), 0) << "a frozen clock runs no physics";
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.frame"), 1);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneReplacement) {
    // The source is a pair of callables: the first turns a scene name into a payload, the second
    // fills the new scene and returns true on success. The payload travels between them as a
    // shared_ptr<void>.
    engine.SetSceneSource({[](const std::string& n, std::string*) { return std::make_shared<std::string>(n); },
                           [](Scene& s, const std::shared_ptr<void>&, std::string*) {
                               s.CreateObject("fromScene");
                               return true;
                           }});
    GameObject* keep = GameObject::Create("keep");
    engine.MarkPersistent(*keep);
    Ref<GameObject> dropped(GameObject::Create("drop"));
    auto op = engine.LoadSceneAsync("next");
    std::vector<float> progress;
    // The limit of 10 frames keeps a load that does not finish from looping forever; the ASSERT
    // below then fails instead.
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        engine.Frame(0.02f);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(progress.size(), 3u) << "the load is spread over frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(dropped);
    EXPECT_NE(engine.FindByName("keep"), nullptr);
    EXPECT_NE(engine.FindByName("fromScene"), nullptr);
    EXPECT_EQ(engine.ActiveScene().name(), "next");
}

TEST_F(LifecycleTest, FailedSceneLoadKeepsTheCurrentScene) {
    // The loader reports failure by returning an empty pointer and writing the reason to err. The
    // second callable is null, which works only because a failed load does not get as far as
    // filling a scene.
    engine.SetSceneSource({[](const std::string& n, std::string* err) {
                               *err = "content/scenes/" + n + ".json: not found";
                               return std::shared_ptr<void>();
                           },
                           nullptr});
    Ref<GameObject> kept(GameObject::Create("kept"));
    LogCapture log;
    auto op = engine.LoadSceneAsync("missing");
    engine.RunFrames(5, 0.02f);
    // A failed load is also done, so isDone alone does not mean that the scene was replaced.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(log.Contains("content/scenes/missing.json"));
}

TEST_F(LifecycleTest, FindQueries) {
    GameObject* a = GameObject::Create("a");
    a->SetTag("Player");
    a->AddComponent<Quiet>();
    GameObject* b = GameObject::Create("b", &a->transform());
    b->AddComponent<Quiet>();
    b->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Player"), a);
    EXPECT_EQ(engine.FindObjectsOfType<Quiet>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Quiet>(true).size(), 2u);
    EXPECT_EQ(a->GetComponentsInChildren<Quiet>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Quiet>(true).size(), 2u);
    // The search starts at the object itself and not at its parent, and an inactive starting
    // object still counts.
    EXPECT_EQ(b->GetComponentInParent<Quiet>(), b->GetComponent<Quiet>());
}

// Destroys another object at once from its frame hook, as a scene load from a hook does.
struct Wrecker : Component {
    GameObject* victim = nullptr;
    void OnFrame() override {
        g_calls.push_back("wreck");
        // Unlike Destroy, this frees the object during the call, while the engine is still going
        // through the frame hooks.
        if (victim) Engine::Current().DestroyImmediate(*victim);
        // The pointer dangles after the call above, and the hook runs again next frame, so it has
        // to be cleared.
        victim = nullptr;
    }
};

// Frame hooks run over kept pointers: one destroyed earlier in the same pass (freed at once) is not
// called, the others still are, and later frames run without it.
TEST_F(LifecycleTest, HookDestroyedAtOnceByAnEarlierHookIsNotCalled) {
    // Creation order sets the order of frame hooks: the wrecker runs first, then the victim, then
    // kept, so the victim's call is still ahead when it is destroyed.
    auto* wrecker = GameObject::Create("w")->AddComponent<Wrecker>();
    GameObject* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>("victim");
    GameObject::Create("k")->AddComponent<Recorder>("kept");
    engine.Frame(0.02f);
    wrecker->victim = victim;
    g_calls.clear();
    engine.Frame(0.02f);
    const std::vector<std::string> frameCalls = [] {
        std::vector<std::string> out;
        for (const auto& c : g_calls)
            if (c.ends_with(".frame") || c == "wreck") out.push_back(c);
        return out;
    }();
    EXPECT_EQ(frameCalls, (std::vector<std::string>{"wreck", "kept.frame"}));
    g_calls.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "kept.frame"), 1);
}

// Searches keep their answer between frames: every change to what they would find must show in the next
// answer, in scene order (active scene, then persistent; creation order; component order).
TEST_F(LifecycleTest, KeptSearchAnswersFollowEveryChange) {
    GameObject* a = GameObject::Create("a");
    auto* qa = a->AddComponent<Quiet>();
    GameObject* b = GameObject::Create("b");
    auto* qb = b->AddComponent<Quiet>();
    GameObject* c = GameObject::Create("c", &b->transform());
    auto* qc = c->AddComponent<Quiet>();
    using Found = std::vector<Quiet*>;
    auto found = [&] { return engine.FindObjectsOfType<Quiet>(); };
    ASSERT_EQ(found(), (Found{qa, qb, qc}));

    b->SetActive(false);  // the child goes with it
    EXPECT_EQ(found(), (Found{qa}));
    EXPECT_EQ(engine.FindObjectsOfType<Quiet>(true), (Found{qa, qb, qc}));
    b->SetActive(true);
    EXPECT_EQ(found(), (Found{qa, qb, qc}));

    auto* qa2 = a->AddComponent<Quiet>();
    EXPECT_EQ(found(), (Found{qa, qa2, qb, qc}));
    engine.Destroy(*qa);  // gone from searches at once, before the end of the frame
    EXPECT_EQ(found(), (Found{qa2, qb, qc}));
    engine.Frame(0.02f);
    EXPECT_EQ(found(), (Found{qa2, qb, qc}));

    engine.MarkPersistent(*a);  // the persistent scene comes after the active one
    EXPECT_EQ(found(), (Found{qb, qc, qa2}));
    GameObject* d = GameObject::Create("d");
    auto* qd = d->AddComponent<Quiet>();
    EXPECT_EQ(found(), (Found{qb, qc, qd, qa2}));
    EXPECT_EQ(engine.FindObjectOfType<Quiet>(), qb);

    engine.Destroy(*b);
    const Found marked = found();
    EXPECT_EQ(std::count(marked.begin(), marked.end(), qb), 0) << "marked objects are left out at once";
    engine.Frame(0.02f);
    EXPECT_EQ(found(), (Found{qd, qa2}));

    // Components found through a second base, among others of the same type.
    auto* m1 = d->AddComponent<QuietMarked>();
    auto* m2 = GameObject::Create("e")->AddComponent<QuietMarked>();
    // Marked is the second base, so its address differs from the component's own. The expected
    // list converts m1 and m2 to Marked*, which applies that offset, so the search has to return
    // adjusted pointers too.
    EXPECT_EQ(engine.FindObjectsOfType<Marked>(), (std::vector<Marked*>{m1, m2}));
    // QuietMarked is also a Quiet. m1 follows qd on the same object, m2 follows on the newer one,
    // and the persistent qa2 stays last.
    EXPECT_EQ(engine.FindObjectsOfType<Quiet>(), (Found{qd, m1, m2, qa2}));

    // Tags are read afresh on every search, though nothing else changed.
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
    d->SetTag("Player");
    EXPECT_EQ(engine.FindWithTag("Player"), d);
    d->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
}

// A component that is disabled when its start comes up waits, however many frames pass, and starts in
// the first frame after it is enabled, in creation order among the others waiting then.
TEST_F(LifecycleTest, DisabledComponentsStartOnceEnabledInCreationOrder) {
    GameObject* o = GameObject::Create("a");
    auto* first = o->AddComponent<Recorder>("first");
    first->SetEnabled(false);
    engine.RunFrames(5, 0.02f);
    g_calls.clear();
    // Added enabled while first is still disabled. Ordering by the moment of enabling would put
    // second ahead; the expected result goes by creation.
    auto* second = o->AddComponent<Recorder>("second");
    first->SetEnabled(true);
    engine.Frame(0.02f);
    std::vector<std::string> starts;
    for (const auto& c : g_calls)
        if (c.ends_with(".start")) starts.push_back(c);
    EXPECT_EQ(starts, (std::vector<std::string>{"first.start", "second.start"}));
    EXPECT_TRUE(first->HasStarted() && second->HasStarted());
    // Disabled again before it was reached it waits again: a deactivated object's component too.
    GameObject* p = GameObject::Create("b");
    auto* third = p->AddComponent<Recorder>("third");
    p->SetActive(false);
    engine.RunFrames(3, 0.02f);
    EXPECT_FALSE(third->HasStarted());
    p->SetActive(true);
    engine.Frame(0.02f);
    EXPECT_TRUE(third->HasStarted());
}

namespace {

// Records each phase it is called in, under its number.
template <int N>
struct PhaseRecorder : EngineSystem {
    std::string id = std::to_string(N);
    void PhysicsStep(float) override { g_calls.push_back(id + ".step"); }
    void Animate(float, float) override { g_calls.push_back(id + ".animate"); }
    void AfterFrame() override { g_calls.push_back(id + ".after"); }
    void Render() override { g_calls.push_back(id + ".render"); }
    void OnObjectDestroyed(GameObject&) override { g_calls.push_back(id + ".destroyed"); }
};

}  // namespace

// Within each phase systems run in install order, whatever order their type slots were handed out in;
// the game relies on it (the interface lays out after animators have posed this frame).
TEST_F(LifecycleTest, SystemsRunInInstallOrderWithinEachPhase) {
    (void)SystemSlot<PhaseRecorder<1>>();  // the later-installed system holds the lower slot
    engine.AddSystem(std::make_unique<PhaseRecorder<2>>());
    engine.AddSystem(std::make_unique<PhaseRecorder<1>>());
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Recorder>();
    g_calls.clear();
    engine.Frame(0.02f);
    // In each phase the component hooks run before the systems: r.step, then both systems' steps.
    // Animate falls between the frame and after-frame hooks, and Render closes the frame.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.start", "r.step", "2.step", "1.step", "r.frame", "2.animate", "1.animate",
                                        "r.after", "2.after", "1.after", "2.render", "1.render"}));
    g_calls.clear();
    GameObject::Destroy(o);
    engine.Frame(0.02f);
    std::vector<std::string> notices;
    for (const auto& call : g_calls)
        if (call.ends_with(".destroyed") || call == "r.destroy") notices.push_back(call);
    // Both systems hear of the object before its component's own OnDestroy runs.
    EXPECT_EQ(notices, (std::vector<std::string>{"2.destroyed", "1.destroyed", "r.destroy"}));
}

namespace {
bool g_gateOpen = false;
bool GateOpen() { return g_gateOpen; }

// Records its frame and after-frame calls, and parks both after each one until told otherwise.
struct Sleeper : Component {
    explicit Sleeper(std::string name) : id(std::move(name)) {}
    std::string id;
    // Watched by address, so the float must stay in place as long as the hook is parked; a member
    // of the component does.
    float watched = 1.0f;
    bool parks = true;
    void OnFrame() override {
        g_calls.push_back(id + ".frame");
        if (!parks) return;
        HookWake wake;
        // Either condition alone wakes the hook: a move of the object or an ancestor, or a change
        // of the watched float.
        wake.transformMoves = true;
        wake.value = &watched;
        ParkHook(HOOK_FRAME, wake);
    }
    void OnAfterFrame() override {
        g_calls.push_back(id + ".after");
        // This hook is parked apart from the frame hook, with the gate as its only named
        // condition, so a move or a new watched value leaves it asleep.
        HookWake wake;
        wake.gate = &GateOpen;
        if (parks) ParkHook(HOOK_AFTER_FRAME, wake);
    }
};
}  // namespace

// A parked hook is passed over until what it named changes, then called at its own place in the order;
// its place follows the list as earlier components die.
TEST_F(LifecycleTest, ParkedHooksSleepInPlaceUntilWoken) {
    g_gateOpen = false;
    GameObject* first = GameObject::Create("a");
    first->AddComponent<Recorder>("a");
    GameObject* sleeperObject = GameObject::Create("s");
    auto* s = sleeperObject->AddComponent<Sleeper>("s");
    GameObject::Create("c")->AddComponent<Recorder>("c");
    GameObject* holder = GameObject::Create("holder");
    const auto frameCalls = [&] {
        g_calls.clear();
        engine.Frame(0.02f);
        std::vector<std::string> out;
        for (const auto& c : g_calls)
            if (c.ends_with(".frame") || c.ends_with(".after")) out.push_back(c);
        return out;
    };
    using Calls = std::vector<std::string>;
    const Calls awake{"a.frame", "s.frame", "c.frame", "a.after", "s.after", "c.after"};
    const Calls asleep{"a.frame", "c.frame", "a.after", "c.after"};
    EXPECT_EQ(frameCalls(), awake);
    EXPECT_EQ(frameCalls(), asleep);

    // Each case wakes something, checks one frame, then checks that the next frame finds the
    // Sleeper asleep again, since each hook parks itself anew when called. The cases share one
    // scene and run in order; the one that destroys the first object has to be last, because the
    // asleep list still expects its calls.
    const struct {
        const char* what;
        std::function<void()> wake;
        Calls calls;
    } cases[] = {
        {"own move",
         [&] {
             sleeperObject->transform().SetPosition({0, 1, 0});
         },
         {"a.frame", "s.frame", "c.frame", "a.after", "c.after"}},
        {"parent move",
         [&] {
             sleeperObject->transform().SetParent(&holder->transform());
             // Re-parenting may wake the hook by itself, so this frame uses that up and the case
             // tests only the holder's move.
             frameCalls();
             holder->transform().SetPosition({2, 0, 0});
         },
         {"a.frame", "s.frame", "c.frame", "a.after", "c.after"}},
        {"watched value", [&] { s->watched = 2.0f; }, {"a.frame", "s.frame", "c.frame", "a.after", "c.after"}},
        {"gate", [&] { g_gateOpen = true; }, {"a.frame", "c.frame", "a.after", "s.after", "c.after"}},
        {"woken", [&] { s->WakeHook(HOOK_AFTER_FRAME); }, {"a.frame", "c.frame", "a.after", "s.after", "c.after"}},
        {"enabled again",
         [&] {
             s->SetEnabled(false);
             s->SetEnabled(true);
         },
         awake},
        {"earlier component gone",
         [&] {
             GameObject::Destroy(first);
             // The first object is freed at the end of this frame, so the wake below is tested
             // with the Sleeper one place further forward.
             frameCalls();
             s->watched = 3.0f;
         },
         {"s.frame", "c.frame", "c.after"}},
    };
    for (const auto& c : cases) {
        c.wake();
        EXPECT_EQ(frameCalls(), c.calls) << c.what;
        // The gate must be shut before the next check, or the after-frame hook would be called
        // again.
        g_gateOpen = false;
        if (std::string(c.what) == "earlier component gone") {
            EXPECT_EQ(frameCalls(), (Calls{"c.frame", "c.after"})) << "asleep again at its new place";
        } else {
            EXPECT_EQ(frameCalls(), asleep) << c.what << ": asleep again";
        }
    }
}
