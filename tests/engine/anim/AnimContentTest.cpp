// The shipped animation content: every file loads, every controller has the states and parameters the
// game plays, and the character and interface clips behave as the game relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "FakeBindings.h"
#include "engine/anim/AnimLoader.h"
#include "engine/anim/AnimatorRuntime.h"

using namespace engine;
using dmtest::FakeBindings;
namespace fs = std::filesystem;

namespace {

// Loads the shipped animation files and plays their controllers with no renderer: AnimatorRuntime
// writes into a FakeBindings scene, and the tests read poses, interface values and fired events
// back from it. A playing test gives the scene its paths where needed, attaches a runtime, sets
// parameters, starts a state with Play and advances time with Update. Time moves only by the
// amounts passed to Update, so the expected values depend on the step sizes written here. Changing
// a clip's length or a state's name in the content can break these checks.
fs::path AnimDir() { return fs::path(DM_TEST_CONTENT_DIR) / "anim"; }

// The length test comes first because the subtraction would wrap around for a name shorter than
// the suffix, and compare would then throw.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// EXPECT is used since ASSERT cannot stand in a function that returns a value. The result is
// handed back after a failed load too, so a caller has to check it before use.
std::shared_ptr<const AnimatorController> LoadController(const std::string& name) {
    auto r = AnimLoader::LoadControllerFile(AnimDir() / (name + std::string(AnimLoader::CONTROLLER_SUFFIX)));
    EXPECT_TRUE(r.Ok()) << (r.Error ? r.Error->ToString() : "");
    return r.Value;
}

std::set<std::string> StateNames(const AnimatorController& c) {
    std::set<std::string> out;
    for (const auto& s : c.Layers[0].States) out.insert(s.Name);
    return out;
}

const std::vector<std::string> RIG_PATHS{"",
                                         "Hips",
                                         "Hips/Spine",
                                         "Hips/Spine/Head",
                                         "Hips/Spine/LeftUpperArm",
                                         "Hips/Spine/LeftUpperArm/LeftLowerArm",
                                         "Hips/Spine/RightUpperArm",
                                         "Hips/Spine/RightUpperArm/RightLowerArm",
                                         "Hips/LeftUpperLeg",
                                         "Hips/LeftUpperLeg/LeftLowerLeg",
                                         "Hips/RightUpperLeg",
                                         "Hips/RightUpperLeg/RightLowerLeg"};

// Gives the rotation about x in degrees, with angles above 180 turned negative. Without that, a
// leg swinging between 350 and 10 would seem to cover 340 degrees; as -10 and 10 it covers 20.
float PitchOf(FakeBindings& scene, const std::string& path) {
    Vec4 v = scene.Value(path, AnimProperty::LocalRotation);
    // The scene stores x, y, z, w, while the Quat constructor takes w first.
    Vec3 e = math::ToEuler(Quat(v.w, v.x, v.y, v.z));
    return e.x > 180 ? e.x - 360 : e.x;
}

}  // namespace

TEST(AnimContent, EveryShippedFileLoads) {
    int controllers = 0, clips = 0, avatars = 0;
    for (const auto& entry : fs::directory_iterator(AnimDir())) {
        const std::string name = entry.path().filename().string();
        // The suffix picks the loader. Error is read only after a failed check, as the streamed
        // message is not evaluated otherwise.
        if (EndsWith(name, AnimLoader::CONTROLLER_SUFFIX)) {
            auto r = AnimLoader::LoadControllerFile(entry.path());
            EXPECT_TRUE(r.Ok()) << r.Error->ToString();
            ++controllers;
        } else if (EndsWith(name, AnimLoader::CLIP_SUFFIX)) {
            auto r = AnimLoader::LoadClipFile(entry.path());
            EXPECT_TRUE(r.Ok()) << r.Error->ToString();
            ++clips;
        } else if (EndsWith(name, AnimLoader::AVATAR_SUFFIX)) {
            auto r = AnimLoader::LoadAvatarFile(entry.path());
            EXPECT_TRUE(r.Ok()) << r.Error->ToString();
            ++avatars;
        } else {
            ADD_FAILURE() << "unexpected file in content/anim: " << name;
        }
    }
    // Lower bounds leave room for new content, yet an empty folder does not pass. The avatar count
    // is exact.
    EXPECT_GE(controllers, 10);
    EXPECT_GE(clips, 5);
    EXPECT_EQ(avatars, 1);
}

TEST(AnimContent, ControllersCarryTheStatesTheGamePlays) {
    // These are the states required, not the full list: ring, for instance, also has RingIdle,
    // which it enters without being asked. Extra states pass; a renamed or removed one fails with
    // its controller named.
    const std::map<std::string, std::set<std::string>> expected{
        {"fighter", {"Intro", "Idle", "Run", "Attack", "07-playerAnimJumpStart"}},
        {"bot", {"Intro", "Idle", "Run", "Attack"}},
        {"ring", {"Main"}},
        {"window_shown", {"ShowWindow", "IdleWindow", "HideWindow"}},
        {"window_hidden", {"ShowWindow", "IdleWindow", "HideWindow"}},
        {"window_mechanic_group",
         {"ShowWindow", "IdleWindow", "HideWindow", "ShowProgress", "HideProgress", "ShowPrize", "HidePrize"}},
        {"revive_countdown", {"ReviveCountdown", "IdleReviveCountdown"}},
        {"notice", {"NotEnoughShow"}},
        {"switcher", {"SwitcherTurnOn", "SwitcherTurnOnIdle", "SwitcherTurnOff", "SwitcherTurnOffIdle"}},
        {"praise", {"PraiseTextIdle", "PraiseTextShow"}},
        {"score_label", {"ScoreIdleLow", "ScoreScaleUp", "ScoreIdleHigh"}},
        {"score_increase", {"ScoreIncreaseFloating"}},
        {"black_screen", {"BlackScreen_Idle", "BlackScreen_Show", "BlackScreen_Hide"}},
        {"white_blink", {"WhiteBlink_Show"}},
        {"new_color_button", {"ShowNewColor", "HideNewColor", "IdleNewColor", "IdleNewColorHided"}},
        {"skin_selector", {"SkinSelectorBlink", "SkinSelectorTrippleBlink"}},
        {"prize_machine",
         {"Hidden", "ShowMain", "HideMain", "HideAds", "MainIdle", "AdsIdle", "SwitchMainToAds", "SwitchAdsToMain"}},
        {"prize_caption", {"SelectActive", "Switch"}},
        {"prize_skip", {"CancelHidden", "ShowCancel"}},
        {"prize_box", {"LockedIdle", "Unlock"}},
    };
    for (const auto& [name, states] : expected) {
        auto c = LoadController(name);
        ASSERT_TRUE(c) << name;
        auto have = StateNames(*c);
        for (const auto& s : states) EXPECT_TRUE(have.count(s)) << name << " lacks state " << s;
    }
    for (const char* name : {"fighter", "bot"}) {
        auto c = LoadController(name);
        // The tests below set Speed and Offset with SetFloat and AttackType with SetInteger, so
        // the kinds have to match.
        EXPECT_EQ(c->Parameters[c->FindParameter("Speed")].Type, AnimParamType::Float);
        EXPECT_EQ(c->Parameters[c->FindParameter("AttackType")].Type, AnimParamType::Int);
        EXPECT_EQ(c->Parameters[c->FindParameter("Offset")].Type, AnimParamType::Float);
    }
    // Hidden-resting windows start hidden, shown-resting ones shown.
    EXPECT_EQ(
        LoadController("window_hidden")->Layers[0].States[LoadController("window_hidden")->Layers[0].DefaultState].Name,
        "IdleWindow");
}

TEST(AnimContent, FighterAttacksFireTheirEventsOnceAndReturnToLocomotion) {
    auto controller = LoadController("fighter");
    ASSERT_TRUE(controller);
    for (int attackType : {0, 1}) {
        // At 0.25 s a step can pass several events at once; they must still fire once each and in
        // the same order as with small steps.
        for (float dt : {1.0f / 60, 0.25f}) {
            FakeBindings scene;
            scene.Paths = RIG_PATHS;
            AnimatorRuntime anim(controller, &scene);
            anim.Update(2.0f);  // through the intro and its crossfade
            anim.Update(0.5f);
            EXPECT_TRUE(anim.IsName("Idle"));
            anim.SetInteger("AttackType", attackType);
            anim.Play("Attack");
            // The cap ends the loop if Attack never finishes: 200 steps are about 3.3 s at 1/60
            // and 50 s at 0.25.
            for (int i = 0; i < 200 && anim.IsName("Attack"); ++i) anim.Update(dt);
            // Compares everything this scene has recorded since it was made, so an event fired by
            // the intro or a repeated one fails too.
            EXPECT_EQ(scene.Names(), (std::vector<std::string>{"AttackStart_AnimEvent", "AttackEffectRun_AnimEvent",
                                                               "AttackEnd_AnimEvent"}))
                << "attack " << attackType << " dt " << dt;
            EXPECT_TRUE(anim.IsName("Idle") || anim.IsInTransition());
        }
    }
}

TEST(AnimContent, RunCycleSwingsLimbsAndJumpCrouchesThenRises) {
    auto controller = LoadController("fighter");
    FakeBindings scene;
    scene.Paths = RIG_PATHS;
    AnimatorRuntime anim(controller, &scene);
    anim.SetFloat("Speed", 1.0f);
    anim.Play("Run");
    float minLeg = 1e9f, maxLeg = -1e9f, minArm = 1e9f, maxArm = -1e9f;
    for (int i = 0; i < 60; ++i) {
        anim.Update(0.01f);
        minLeg = std::min(minLeg, PitchOf(scene, "Hips/LeftUpperLeg"));
        maxLeg = std::max(maxLeg, PitchOf(scene, "Hips/LeftUpperLeg"));
        minArm = std::min(minArm, PitchOf(scene, "Hips/Spine/RightUpperArm"));
        maxArm = std::max(maxArm, PitchOf(scene, "Hips/Spine/RightUpperArm"));
    }
    EXPECT_GT(maxLeg - minLeg, 50.0f);
    EXPECT_GT(maxArm - minArm, 50.0f);

    anim.SetFloat("Speed", 0.0f);
    anim.Play("07-playerAnimJumpStart");
    float lowest = 1e9f, highest = -1e9f, lowestAt = 0, highestAt = 0;
    // Counts from 1 so that i * 0.01 is the time after the update: the first sample is at 0.01 s,
    // the last at 0.90 s.
    for (int i = 1; i <= 90; ++i) {
        anim.Update(0.01f);
        float y = scene.Value("Hips", AnimProperty::LocalPosition).y;
        // The comma keeps both assignments under the if. The strict comparison records the first
        // moment the extreme is reached.
        if (y < lowest) lowest = y, lowestAt = i * 0.01f;
        if (y > highest) highest = y, highestAt = i * 0.01f;
    }
    EXPECT_LT(lowest, -0.15f);
    EXPECT_GT(highest, 0.1f);
    EXPECT_LT(lowestAt, highestAt);  // crouch first, then rise
}

TEST(AnimContent, BotsTakeTheirCycleOffset) {
    auto controller = LoadController("bot");
    FakeBindings a, b;
    a.Paths = b.Paths = RIG_PATHS;
    AnimatorRuntime botA(controller, &a), botB(controller, &b);
    // The one difference between the bots, set before the first update. Both then get the same
    // calls and steps, so a controller that ignored Offset would leave the legs at the same angle.
    botB.SetFloat("Offset", 0.5f);
    for (auto* bot : {&botA, &botB}) {
        bot->SetFloat("Speed", 1.0f);
        bot->Update(0.01f);
        EXPECT_TRUE(bot->IsInTransition() || bot->IsName("Run"));
        bot->Update(0.3f);
    }
    EXPECT_GT(std::abs(PitchOf(a, "Hips/LeftUpperLeg") - PitchOf(b, "Hips/LeftUpperLeg")), 20.0f);
}

TEST(AnimContent, WindowsRingAndCountdownReachTheirRestingStates) {
    {
        FakeBindings scene;
        AnimatorRuntime win(LoadController("window_hidden"), &scene);
        win.Update(0.01f);
        EXPECT_EQ(scene.Value("", AnimProperty::LocalScale).x, 0.0f);  // hidden at rest
        win.Play("ShowWindow");
        // Here ShowWindow still holds after a full second, since IdleWindow in this controller is
        // the hidden pose; window_shown below moves on to IdleWindow by itself.
        win.Update(1.0f);
        EXPECT_TRUE(win.IsName("ShowWindow"));
        EXPECT_NEAR(scene.F("", AnimProperty::Alpha), 1.0f, 1e-5f);
        win.Play("HideWindow");
        win.Update(0.3f);
        win.Update(0.01f);
        EXPECT_TRUE(win.IsName("IdleWindow"));
    }
    {
        FakeBindings scene;
        AnimatorRuntime win(LoadController("window_shown"), &scene);
        win.Play("ShowWindow");
        win.Update(0.4f);
        EXPECT_TRUE(win.IsName("IdleWindow"));
        EXPECT_NEAR(scene.Value("", AnimProperty::LocalScale).x, 1.0f, 1e-5f);
    }
    {
        FakeBindings scene;
        AnimatorRuntime ring(LoadController("ring"), &scene);
        for (int round = 1; round <= 2; ++round) {
            ring.Play("Main");  // a second attack replays the ring once it has finished
            for (int i = 0; i < 50; ++i) ring.Update(0.02f);
            // The count adds up over both rounds, 1 and then 2, so a replay that fired nothing or
            // fired twice is caught. Each round is 50 steps of 0.02 s, one second.
            EXPECT_EQ(scene.Count("OnCompleteAttack_AnimEvent"), round);
            EXPECT_TRUE(ring.IsName("RingIdle"));
        }
    }
    {
        FakeBindings scene;
        scene.Paths = {"", "Fill"};
        AnimatorRuntime countdown(LoadController("revive_countdown"), &scene);
        countdown.Play("ReviveCountdown");
        countdown.Update(2.5f);
        EXPECT_NEAR(scene.F("Fill", AnimProperty::FillAmount), 0.5f, 1e-4f);
        // One step far beyond the end must still fire the event, and only once.
        countdown.Update(10.0f);
        EXPECT_EQ(scene.Count("CountdownEnded"), 1);
        countdown.Play("IdleReviveCountdown");
        countdown.Update(0.1f);
        EXPECT_NEAR(scene.F("Fill", AnimProperty::FillAmount), 1.0f, 1e-5f);
    }
}
