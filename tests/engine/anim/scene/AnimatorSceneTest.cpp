// The Animator component in a running engine: shipped controllers on a humanoid rig, events reaching
// registered methods, enable/disable, destroyed bindings and the property resolver registry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/AnimatorSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

using namespace engine;

namespace {

// One frame at 60 per second. Frame counts in the tests become game time through it, so 36 frames
// are 0.6 s and 90 are 1.5 s.
constexpr float DT = 1.0f / 60.0f;

// Receives the fighter's attack events through the type registry, as game components do.
struct EventProbe : Component {
    int Starts = 0;
    int Ends = 0;
    std::vector<std::string> Said;
    void AttackStart() { ++Starts; }
    void AttackEnd() { ++Ends; }
    void Say(const std::string& text) { Said.push_back(text); }
};

// Stands in for an interface component whose alpha only a registered resolver knows how to bind.
struct Fader : Component {
    float Alpha = 1.0f;
};

// SetUp calls this for each test, while the type registry is shared through one instance. The
// static flag keeps the registration to one per process.
void RegisterProbe() {
    static bool done = false;
    if (done) return;
    done = true;
    // Events look methods up by these strings, which differ from the C++ names for the two attack
    // methods. Changing a string here cuts the link to the clips that name it, and the compiler
    // does not notice.
    TypeBuilder<EventProbe>("AnimSceneEventProbe")
        .Method("AttackStart_AnimEvent", &EventProbe::AttackStart)
        .Method("AttackEnd_AnimEvent", &EventProbe::AttackEnd)
        .Method("Say", &EventProbe::Say);
}

// The rig of humanoid.avatar.json, every bone at the identity rest pose.
GameObject* BuildRig(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    // Returning the new object lets calls nest: the inner call makes the upper limb first, and the
    // outer call hangs the lower limb under it.
    auto add = [](const char* n, GameObject* parent) { return GameObject::Create(n, &parent->transform()); };
    GameObject* hips = add("Hips", root);
    GameObject* spine = add("Spine", hips);
    add("Head", spine);
    add("LeftLowerArm", add("LeftUpperArm", spine));
    add("RightLowerArm", add("RightUpperArm", spine));
    add("LeftLowerLeg", add("LeftUpperLeg", hips));
    add("RightLowerLeg", add("RightUpperLeg", hips));
    return root;
}

// Angle in degrees between two unit quaternions. The absolute value is needed because q and -q are
// the same rotation, and the clamp because rounding can push the dot product past 1, where acos
// gives NaN. For example, a dot of 0.9659 gives acos 15 degrees, doubled to 30.
float AngleBetween(const Quat& a, const Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// SetUp builds a rig with a probe and an animator that holds the fighter controller but has not
// run a frame. Each test then steps the engine itself.
class FighterTest : public testing::Test {
protected:
    void SetUp() override {
        // The root comes first because "anim/fighter" is looked up beneath it.
        Resources::SetRoot(DM_TEST_CONTENT_DIR);
        AnimatorSystem::Install(engine);
        RegisterProbe();
        root = BuildRig("Fighter");
        probe = root->AddComponent<EventProbe>();
        animator = root->AddComponent<Animator>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests need not check for
        // a missing controller or arm.
        ASSERT_TRUE(animator->SetController("anim/fighter"));
        arm = root->transform().Find("Hips/Spine/LeftUpperArm");
        ASSERT_NE(arm, nullptr);
    }
    // Frames until the layer reports `state`, at most `maxSec` of game time.
    bool RunUntil(const std::string& state, float maxSec) {
        // The check precedes the step, so a state already reached costs no frame. While time
        // remains, a state still blending in does not count.
        for (float t = 0; t < maxSec; t += DT) {
            if (animator->IsName(state) && !animator->IsInTransition()) return true;
            engine.Frame(DT);
        }
        // The loop's last frame is stepped after its last check, so the name is looked at once
        // more. A running transition no longer matters here.
        return animator->IsName(state);
    }

    Engine engine;
    GameObject* root = nullptr;
    EventProbe* probe = nullptr;
    Animator* animator = nullptr;
    // Found once in SetUp and not owned. It dangles as soon as the bone's object is gone.
    Transform* arm = nullptr;
};

TEST_F(FighterTest, RunAfterSpeedSwingsTheArm) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Intro");
    ASSERT_TRUE(animator->SetFloat("Speed", 1.0f));
    ASSERT_TRUE(RunUntil("Run", 3.0f));
    // Sample the swing over one run cycle (0.6 s): the arm must leave the rest pose and change over time.
    float maxFromRest = 0, maxStep = 0;
    // Taken before the loop so that the first step is measured against a real pose, not against
    // rest.
    Quat previous = arm->LocalRotation();
    for (int i = 0; i < 36; ++i) {
        engine.Frame(DT);
        // The constructor takes w first, so this is the identity, the rest pose BuildRig leaves on
        // every bone.
        maxFromRest = std::max(maxFromRest, AngleBetween(arm->LocalRotation(), Quat(1, 0, 0, 0)));
        maxStep = std::max(maxStep, AngleBetween(arm->LocalRotation(), previous));
        previous = arm->LocalRotation();
    }
    EXPECT_GT(maxFromRest, 30.0f);
    // The distance from rest alone would also pass for an arm frozen in a raised pose. Half a
    // degree within one frame shows that it moves.
    EXPECT_GT(maxStep, 0.5f);
    EXPECT_GT(animator->GetCurrentNormalizedTime(), 0.5f);
}

TEST_F(FighterTest, AttackFiresItsEventsOnceEach) {
    // Set before Play so that the parameter has its value when the state is entered.
    ASSERT_TRUE(animator->SetInteger("AttackType", 0));
    ASSERT_TRUE(animator->Play("Attack"));
    engine.RunFrames(90, DT);  // 1.5 s: past the 0.7 s strike and its exit to Idle
    // Exact counts catch both failures: an event stepped over between two frames gives 0, and one
    // raised again on a later frame gives 2.
    EXPECT_EQ(probe->Starts, 1);
    EXPECT_EQ(probe->Ends, 1);
    EXPECT_TRUE(animator->IsName("Idle"));
}

TEST_F(FighterTest, BoundPlayCallFromATemplateEvent) {
    // Templates reach the animator by registered name only.
    ASSERT_TRUE(TypeRegistry::Instance().Call(*animator, "Play", {Value("Attack")}));
    // No frame runs in between, so Play must change the state within the call itself.
    EXPECT_TRUE(animator->IsName("Attack"));
    // The argument is a double and must reach the animator as the float 2.
    ASSERT_TRUE(TypeRegistry::Instance().Call(*animator, "SetFloat", {Value("Speed"), Value(2.0)}));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
}

TEST_F(FighterTest, DisabledOrInactiveAnimatorDoesNotAdvance) {
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas capture nothing and get the animator
        // as an argument.
        void (*off)(Animator&);
        void (*on)(Animator&);
    };
    const Case cases[] = {
        {"component disabled", [](Animator& a) { a.SetEnabled(false); }, [](Animator& a) { a.SetEnabled(true); }},
        {"object inactive", [](Animator& a) { a.gameObject().SetActive(false); },
         [](Animator& a) { a.gameObject().SetActive(true); }},
    };
    animator->SetFloat("Speed", 1.0f);
    ASSERT_TRUE(RunUntil("Run", 3.0f));
    // The cases share one animator, so each must switch it on again before the next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.off(*animator);
        // Time and pose are read after switching off, so whatever the switch itself does is not
        // mistaken for playback.
        const float time = animator->GetCurrentNormalizedTime();
        const Quat pose = arm->LocalRotation();
        engine.RunFrames(20, DT);
        EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), time);
        EXPECT_LT(AngleBetween(arm->LocalRotation(), pose), 1e-3f);
        c.on(*animator);
        engine.RunFrames(5, DT);
        // Playback must pass the saved time, which shows that it went on from there.
        EXPECT_GT(animator->GetCurrentNormalizedTime(), time);
    }
}

TEST_F(FighterTest, DestroyedBoneIsSkippedAndTheRestKeepsPlaying) {
    animator->SetFloat("Speed", 1.0f);
    ASSERT_TRUE(RunUntil("Run", 3.0f));
    // Fetched before the destruction, as the arm that must keep swinging once its counterpart is
    // gone.
    Transform* other = root->transform().Find("Hips/Spine/RightUpperArm");
    GameObject::Destroy(&arm->gameObject());  // with its LowerArm child, at the end of this frame
    // Destroy only takes effect at the end of a frame, so this frame must run before Find can
    // return null. After it, `arm` must not be used.
    engine.Frame(DT);
    ASSERT_EQ(root->transform().Find("Hips/Spine/LeftUpperArm"), nullptr);
    float maxStep = 0;
    for (int i = 0; i < 10; ++i) {
        const Quat before = other->LocalRotation();
        engine.Frame(DT);
        // The largest of ten steps is kept because a swing barely moves near its turning points,
        // where a single frame could fall under the threshold.
        maxStep = std::max(maxStep, AngleBetween(other->LocalRotation(), before));
    }
    EXPECT_GT(maxStep, 0.5f);
    animator->Rebind();  // the missing bone now resolves to nothing; back to the default state
    EXPECT_TRUE(animator->IsName("Intro"));
    engine.RunFrames(10, DT);
    EXPECT_GT(animator->GetCurrentNormalizedTime(), 0.0f);
}

TEST_F(FighterTest, DestroyingTheAnimatorUnregistersIt) {
    auto* system = engine.GetSystem<AnimatorSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Count(), 1u);
    // Only the component goes; the rig stays. The count therefore drops because of the animator's
    // own end.
    GameObject::Destroy(animator);
    engine.Frame(DT);
    EXPECT_EQ(system->Count(), 0u);
    // Nothing is compared afterwards: these frames are there to expose a system that still reaches
    // for the destroyed animator.
    engine.RunFrames(5, DT);
}

TEST_F(FighterTest, BoneTransformsThroughAvatarOrByName) {
    // Both Avatar values must lead to the same transforms, and to null for the same missing ones.
    for (const char* avatar : {"anim/humanoid", ""}) {
        SCOPED_TRACE(avatar);
        animator->Avatar = avatar;
        EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::LeftLowerArm),
                  root->transform().Find("Hips/Spine/LeftUpperArm/LeftLowerArm"));
        EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::Head), root->transform().Find("Hips/Spine/Head"));
        // BuildRig makes no hands, so asking for a bone the rig lacks must give null.
        EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::LeftHand), nullptr);
        EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::LastBone), nullptr);
    }
}

TEST(AnimatorControllerLoad, MissingOrBrokenControllerLeavesAnInertAnimator) {
    Engine engine;
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("dm_animscene_broken_" + std::to_string(::getpid()));
    fs::create_directories(dir / "anim");
    // This is valid JSON with a number where the list of layers belongs, so it must be refused for
    // its structure. The temporary stream closes at the end of the statement, so the file is
    // complete before it is read.
    std::ofstream(dir / "anim" / "bad.controller.json") << R"({"name": "bad", "layers": 3})";
    Resources::SetRoot(dir.string());
    AnimatorSystem::Install(engine);
    GameObject* o = GameObject::Create("o");
    auto* a = o->AddComponent<Animator>();
    EXPECT_FALSE(a->SetController("anim/missing"));
    EXPECT_FALSE(a->SetController("anim/bad"));
    EXPECT_FALSE(a->HasController());
    EXPECT_FALSE(a->Play("Idle"));
    // An animator without a controller is still stepped with the engine and must get through it.
    engine.RunFrames(3, DT);
    fs::remove_all(dir);
    // The root is static and outlives this test, so it is put back once the directory is gone.
    Resources::SetRoot(DM_TEST_CONTENT_DIR);
}

// An interface-style controller: a child's alpha through a registered resolver, its active flag through
// the built-in binding, and an event with a string argument.
TEST(AnimatorResolvers, ResolverBindsAlphaActiveIsBuiltInAndEventsCarryArgs) {
    Engine engine;
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("dm_animscene_panel_" + std::to_string(::getpid()));
    fs::create_directories(dir / "anim");
    // Alpha runs linearly from 0 to 1 over one second, so its value equals the elapsed time. The
    // active flag turns on at 0.5 s and the event falls at 0.75 s.
    std::ofstream(dir / "anim" / "panel.controller.json") << R"({
      "name": "panel",
      "clips": { "show": { "length": 1.0, "curves": [
          { "path": "Panel", "property": "alpha", "interpolation": "linear", "keys": [[0, 0], [1, 1]] },
          { "path": "Plain", "property": "alpha", "keys": [[0, 0], [1, 1]] },
          { "path": "Panel", "property": "active", "keys": [[0, false], [0.5, true]] } ],
        "events": [ { "time": 0.75, "function": "Say", "string": "shown" } ] } },
      "layers": [ { "name": "Base", "defaultState": "Show", "states": [ { "name": "Show", "clip": "show" } ] } ] })";
    Resources::SetRoot(dir.string());
    AnimatorSystem::Install(engine);
    RegisterProbe();
    // Resolvers are static too. Clearing them before and after keeps registrations from leaking
    // between tests.
    Animator::ClearPropertyResolvers();
    // A property name the animator does not know is refused, whereas "alpha" below is accepted.
    ASSERT_FALSE(Animator::RegisterPropertyResolver("opacity", [](GameObject&, AnimProperty) { return AnimTarget(); }));
    ASSERT_TRUE(Animator::RegisterPropertyResolver("alpha", [](GameObject& o, AnimProperty) {
        Fader* f = o.GetComponent<Fader>();
        if (!f) return AnimTarget();
        // Both lambdas hold a raw Fader pointer, so the component's life is handed over with them
        // for the target to watch.
        return AnimTarget::OfFloat([f] { return f->Alpha; }, [f](float v) { f->Alpha = v; }, LifeWatch(f->Life()));
    }));

    GameObject* root = GameObject::Create("Window");
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    GameObject::Create("Plain", &root->transform());  // no Fader: its alpha channel is skipped
    Fader* fader = panel->AddComponent<Fader>();
    auto* probe = root->AddComponent<EventProbe>();
    auto* animator = root->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("anim/panel"));

    engine.RunFrames(15, 1.0f / 60.0f);  // 0.25 s
    // The tolerance of 0.02 is a little more than one frame's change of 0.0167, so being one frame
    // early or late passes.
    EXPECT_NEAR(fader->Alpha, 0.25f, 0.02f);
    EXPECT_FALSE(panel->activeSelf());
    engine.RunFrames(30, 1.0f / 60.0f);  // 0.75 s
    EXPECT_NEAR(fader->Alpha, 0.75f, 0.02f);
    EXPECT_TRUE(panel->activeSelf());
    // The event sits right on the 0.75 s reached above, where rounding decides the frame. It is
    // therefore checked only now, at 75 frames or 1.25 s.
    engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(probe->Said, std::vector<std::string>{"shown"});

    Animator::ClearPropertyResolvers();
    fs::remove_all(dir);
    Resources::SetRoot(DM_TEST_CONTENT_DIR);
}

}  // namespace
