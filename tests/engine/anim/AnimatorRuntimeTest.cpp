/*
 * Drives AnimatorRuntime with controllers parsed from JSON and a fake scene, which supplies rest
 * values and records property writes and fired events. Most tests follow one pattern: build a Rig,
 * choose a state with Play or let the default start, set parameters, advance with Update or Step,
 * then compare state, pose and events. Time moves only through those calls, so results are exact
 * to a small tolerance. Parameters that decide a transition or a blend must be set before the
 * update or Play that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "FakeBindings.h"
#include "engine/anim/AnimLoader.h"
#include "engine/anim/AnimatorRuntime.h"

using namespace engine;
using dmtest::FakeBindings;

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one. The message reads r.Error only when there is one.
std::shared_ptr<const AnimatorController> Make(const std::string& text) {
    auto r = AnimLoader::ParseController(text, "test.controller.json", ".");
    EXPECT_TRUE(r.Ok()) << (r.Error ? r.Error->ToString() : "");
    return r.Value;
}

// Idle (looping 1 s, event "Step" at 0.5, alpha 0.2) and Run (looping 0.5 s, alpha 1), driven by Speed;
// Intro (1 s, non-looping, events at 0 and 1) leaves for Idle at its end; Attack blends by AttackType.
const char* LOCOMOTION = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "AttackType", "type": "int"},
                 {"name": "Offset", "type": "float"}, {"name": "Go", "type": "trigger"},
                 {"name": "Mult", "type": "float", "default": 1}],
  "clips": {
    "idle": {"length": 1, "loop": true, "curves": [{"property": "alpha", "keys": [[0, 0.2]]},
             {"property": "position.x", "interpolation": "linear", "keys": [[0, 0], [1, 1]]}],
             "events": [{"time": 0.5, "function": "Step"}]},
    "run": {"length": 0.5, "loop": true, "curves": [{"property": "alpha", "keys": [[0, 1]]}]},
    "intro": {"length": 1, "curves": [{"property": "position.y", "interpolation": "linear", "keys": [[0, 0], [1, 4]]}],
              "events": [{"time": 0, "function": "IntroStart"}, {"time": 1, "function": "IntroEnd", "int": 7}]},
    "punch": {"length": 1, "events": [{"time": 0.1, "function": "A0"}]},
    "slam": {"length": 2, "events": [{"time": 0.1, "function": "A1"}]}
  },
  "layers": [{
    "defaultState": "Intro",
    "states": [
      {"name": "Intro", "clip": "intro"},
      {"name": "Idle", "clip": "idle", "cycleOffsetParameter": "Offset"},
      {"name": "Run", "clip": "run", "speedParameter": "Mult"},
      {"name": "Attack", "blend": {"parameter": "AttackType", "motions": [{"threshold": 0, "clip": "punch"},
                                                                         {"threshold": 1, "clip": "slam"}]}}
    ],
    "transitions": [
      {"from": "Intro", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]},
      {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Go", "mode": "If"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1}
    ]
  }]
})";

// A runtime together with the scene it points to. Members are destroyed in reverse order, so anim
// goes before scene and its pointer stays valid throughout its life; keep this order.
struct Rig {
    FakeBindings scene;
    std::unique_ptr<AnimatorRuntime> anim;
    explicit Rig(const char* text = LOCOMOTION) { anim = std::make_unique<AnimatorRuntime>(Make(text), &scene); }
    // Advances by exactly `seconds` in updates of at most dt, shortening the last one: 3.25 s at
    // 0.1 makes 32 full steps and one of 0.05. The remainder is a double, and anything under 1e-6
    // is dropped, so rounding does not add a tiny extra update.
    void Step(float seconds, float dt) {
        for (double left = seconds; left > 1e-6;) {
            const float d = static_cast<float>(std::min<double>(dt, left));
            anim->Update(d);
            left -= d;
        }
    }
};

}  // namespace

TEST(AnimatorRuntime, StartsInDefaultStateAndLeavesAtClipEnd) {
    Rig rig;
    // The default state is current on construction, before any update.
    EXPECT_EQ(rig.anim->GetCurrentStateName(), "Intro");
    rig.anim->Update(0.5f);
    EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.5f, 1e-5f);
    // The curve climbs from 0 to 4 over one second, so half a second gives 2.
    EXPECT_NEAR(rig.scene.Value("", AnimProperty::LocalPosition).y, 2.0f, 1e-4f);
    // The event at time 0 belongs to the first update; it must not be lost for lying on the
    // starting edge.
    EXPECT_EQ(rig.scene.Names(), (std::vector<std::string>{"IntroStart"}));
    rig.anim->Update(0.5f);
    // Reaching the exit time switches state within the same update, yet the event at the very end
    // of the clip must still fire before the state is left.
    EXPECT_TRUE(rig.anim->IsName("Idle"));
    ASSERT_EQ(rig.scene.Names(), (std::vector<std::string>{"IntroStart", "IntroEnd"}));
    EXPECT_EQ(std::get<int>(rig.scene.Events[1].Arg), 7);
    // Idle does not animate position.y: the rest value is written back.
    rig.anim->Update(0.01f);
    EXPECT_NEAR(rig.scene.Value("", AnimProperty::LocalPosition).y, 0.0f, 1e-5f);
    EXPECT_NEAR(rig.scene.F("", AnimProperty::Alpha), 0.2f, 1e-5f);
}

TEST(AnimatorRuntime, LoopingEventFiresOncePerPassAtAnyStep) {
    // The same 3.25 s of Idle in steps of different sizes: the 0.5 s event fires 3 times, in every case.
    for (float dt : {0.01f, 0.1f, 0.25f, 0.5f, 1.0f, 3.25f}) {
        // A fresh rig for each step size, so no time or events carry over.
        Rig rig;
        // Skips Intro, whose events and exit would shift the count. From 0, the event is passed at
        // 0.5, 1.5 and 2.5; the next would be at 3.5. The 3.25 s step has to deliver all three in
        // a single update.
        rig.anim->Play("Idle", 0, 0.0f);
        rig.scene.Events.clear();
        rig.Step(3.25f, dt);
        EXPECT_EQ(rig.scene.Count("Step"), 3) << "dt " << dt;
        EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 3.25f, 1e-3f) << "normalized time keeps counting passes";
    }
    // An event exactly at an update boundary fires once, not on both sides.
    Rig rig;
    rig.anim->Play("Idle", 0, 0.0f);
    rig.scene.Events.clear();
    rig.anim->Update(0.5f);
    rig.anim->Update(0.5f);
    // The event at 0.5 ends the first update's span and begins the second's, so only one of the
    // two edges may count as inside.
    EXPECT_EQ(rig.scene.Count("Step"), 1);
}

TEST(AnimatorRuntime, NonLoopingEventsFireOnceEvenAfterTheEnd) {
    const char* text =
        R"({"clips": {"c": {"length": 1, "events": [{"time": 0, "function": "S"}, {"time": 1, "function": "E"}]}},
      "layers": [{"states": [{"name": "Hold", "clip": "c"}]}]})";
    Rig rig(text);
    // Steps of 0.3 s jump from 0.9 to 1.2, so the end event is found by crossing it and not by
    // landing on it.
    rig.Step(5.0f, 0.3f);
    EXPECT_EQ(rig.scene.Names(), (std::vector<std::string>{"S", "E"}));
    // Normalized time keeps growing past 1 for a non-looping clip too, since the state has no
    // transition out.
    EXPECT_GT(rig.anim->GetCurrentNormalizedTime(), 4.0f);
    rig.anim->Update(10.0f);  // a huge step past the end fires nothing more
    EXPECT_EQ(rig.scene.Events.size(), 2u);
    // Replaying from the start fires both again, the one at time 0 included.
    rig.anim->Play("Hold", 0, 0.0f);
    // One update covers both the start and the end of the clip, so both events must come out of
    // it, in time order.
    rig.anim->Update(2.0f);
    EXPECT_EQ(rig.scene.Names(), (std::vector<std::string>{"S", "E", "S", "E"}));
}

TEST(AnimatorRuntime, PlayRestartsOnlyWhenAskedOrElsewhere) {
    Rig rig;
    // Play without a time starts a different state at its beginning, but leaves a state that is
    // already current undisturbed.
    rig.anim->Play("Idle");
    rig.anim->Update(0.3f);
    EXPECT_TRUE(rig.anim->Play("Idle"));  // already there: keeps going
    EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.3f, 1e-5f);
    EXPECT_TRUE(rig.anim->Play("Idle", 0, 0.0f));  // explicit time restarts
    EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.0f, 1e-5f);
    // Layer -1 is accepted as well; here it finds the state in the only layer.
    EXPECT_TRUE(rig.anim->Play("Idle", -1, 0.75f));
    EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.75f, 1e-5f);
    // An unknown state or a layer out of range returns false and leaves the current state as it
    // was.
    EXPECT_FALSE(rig.anim->Play("Nope"));
    EXPECT_FALSE(rig.anim->Play("Idle", 3));
    EXPECT_TRUE(rig.anim->IsName("Idle"));
    // Asking about a layer that does not exist gives an empty name.
    EXPECT_EQ(rig.anim->GetCurrentStateName(5), "");
}

TEST(AnimatorRuntime, ParameterTransitionsCrossfadeAndConsumeTriggers) {
    Rig rig;
    rig.anim->Play("Idle");
    rig.anim->Update(0.1f);
    EXPECT_TRUE(rig.anim->SetFloat("Speed", 1.0f));
    EXPECT_FALSE(rig.anim->SetInteger("Speed", 1));  // wrong type: refused
    EXPECT_FALSE(rig.anim->SetFloat("Missing", 1.0f));
    rig.anim->Update(0.01f);  // the transition starts
    EXPECT_TRUE(rig.anim->IsInTransition());
    EXPECT_EQ(rig.anim->GetNextStateName(), "Run");
    // The source state stays current until the crossfade is complete; the target is visible only
    // as the next state.
    EXPECT_EQ(rig.anim->GetCurrentStateName(), "Idle");
    rig.anim->Update(0.1f);  // halfway through 0.2 s: alpha between 0.2 and 1
    // 0.2 + 0.5 * (1 - 0.2) = 0.6. The 0.01 s update that started the transition adds nothing to
    // its progress, otherwise this would be 0.64.
    EXPECT_NEAR(rig.scene.F("", AnimProperty::Alpha), 0.6f, 1e-4f);
    // Completes the 0.2 s, at which point Run becomes current and the transition is over.
    rig.anim->Update(0.1f);
    EXPECT_TRUE(rig.anim->IsName("Run"));
    EXPECT_FALSE(rig.anim->IsInTransition());

    rig.anim->SetFloat("Speed", 0.0f);
    rig.anim->Update(0.01f);
    EXPECT_TRUE(rig.anim->IsName("Idle"));  // zero duration: at once

    EXPECT_TRUE(rig.anim->SetTrigger("Go"));
    rig.anim->Update(0.01f);
    EXPECT_TRUE(rig.anim->IsName("Attack"));
    EXPECT_FALSE(rig.anim->GetBool("Go"));  // consumed, so Any does not fire again
    // AttackType is still 0, so Attack plays the one-second punch. This reaches 0.5, short of the
    // exit time; the next 0.6 s passes the end and leads to Idle.
    rig.anim->Update(0.5f);
    EXPECT_TRUE(rig.anim->IsName("Attack"));
    rig.anim->Update(0.6f);
    EXPECT_TRUE(rig.anim->IsName("Idle"));
}

TEST(AnimatorRuntime, IntBlendSelectsTheClipAndItsEvents) {
    for (int type : {0, 1}) {
        Rig rig;
        // Set before Play, so the blend already has its value when the state is entered and its
        // length is read.
        rig.anim->SetInteger("AttackType", type);
        rig.anim->Play("Attack");
        EXPECT_NEAR(rig.anim->GetCurrentStateLength(), type == 0 ? 1.0f : 2.0f, 1e-5f);
        rig.anim->Update(0.3f);
        // Both clips have an event at 0.1, so a single name in the list shows that the unselected
        // clip's events stay silent.
        EXPECT_EQ(rig.scene.Names(), (std::vector<std::string>{type == 0 ? "A0" : "A1"}));
    }
}

TEST(AnimatorRuntime, StateSpeedParameterAndCycleOffset) {
    Rig rig;
    rig.anim->SetFloat("Speed", 1.0f);  // or Run would leave for Idle at once
    rig.anim->Play("Run");
    rig.anim->SetFloat("Mult", 2.0f);
    rig.anim->Update(0.125f);  // 0.5 s clip at twice the speed
    // 0.125 s at double speed is 0.25 s of clip time, half of the 0.5 s clip.
    EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.5f, 1e-5f);

    Rig offset;
    // The offset is in place before Idle is entered. The pose is then sampled at 0.25 + 0.1 =
    // 0.35, which the position.x curve returns unchanged.
    offset.anim->SetFloat("Offset", 0.25f);
    offset.anim->Play("Idle");
    offset.anim->Update(0.1f);
    EXPECT_NEAR(offset.scene.Value("", AnimProperty::LocalPosition).x, 0.35f, 1e-4f);
}

TEST(AnimatorRuntime, SpeedZeroFreezesButPlayStillSwitches) {
    Rig rig;
    rig.anim->Play("Idle");
    rig.anim->Update(0.2f);
    rig.anim->SetSpeed(0.0f);
    rig.anim->SetFloat("Speed", 1.0f);
    // Three seconds would normally cross the Step event several times, and Speed = 1 would
    // normally start the move to Run.
    rig.Step(3.0f, 0.1f);
    EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.2f, 1e-5f);
    EXPECT_TRUE(rig.anim->IsName("Idle"));  // no transition taken while frozen
    EXPECT_EQ(rig.scene.Count("Step"), 0);
    // Play works at zero speed: the next update writes the pose at the requested time, 4 * 0.5 =
    // 2, without advancing.
    rig.anim->Play("Intro", 0, 0.5f);
    rig.anim->Update(0.1f);
    EXPECT_NEAR(rig.scene.Value("", AnimProperty::LocalPosition).y, 2.0f, 1e-4f);
    rig.anim->SetSpeed(-3.0f);
    // A negative speed is clamped to 0; playback does not run backwards.
    EXPECT_EQ(rig.anim->Speed(), 0.0f);
}

TEST(AnimatorRuntime, RebindRestoresDefaultsAndDisabledRuntimeIsInert) {
    Rig rig;
    // The runtime read its rest values when the rig was constructed, so this later change must not
    // become the value Rebind restores.
    rig.scene.Value("", AnimProperty::Alpha).x = 0.9f;  // changed after binding: not the rest value
    rig.anim->SetFloat("Speed", 1.0f);
    rig.anim->Play("Run");
    rig.anim->Update(0.1f);
    rig.anim->Rebind();
    // Rebind puts parameters back to their declared defaults: Speed declares none and gets 0, Mult
    // declares 1.
    EXPECT_EQ(rig.anim->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(rig.anim->GetFloat("Mult"), 1.0f);
    EXPECT_TRUE(rig.anim->IsName("Intro"));
    EXPECT_NEAR(rig.scene.F("", AnimProperty::Alpha), 1.0f, 1e-6f);  // the rest value read at first bind

    rig.anim->SetEnabled(false);
    // Forgets earlier writes, so anything recorded from here on would come from the disabled
    // runtime.
    rig.scene.Writes.clear();
    rig.anim->Update(1.0f);
    EXPECT_TRUE(rig.scene.Writes.empty());
    EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.0f, 1e-6f);
    rig.anim->SetEnabled(true);
    rig.anim->Update(0.5f);
    // The second spent disabled is not caught up: only the 0.5 s after enabling counts.
    EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.5f, 1e-6f);
}

TEST(AnimatorRuntime, EventHandlersMayReenterOrDestroyTheRuntime) {
    const char* text = R"({"clips": {"c": {"length": 1, "loop": true,
        "events": [{"time": 0.2, "function": "First"}, {"time": 0.4, "function": "Second"}]},
        "d": {"length": 1}},
      "layers": [{"states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "d"}]}]})";
    {
        Rig rig(text);
        // The handler runs inside Update, so Play changes the state while the runtime is still
        // working through the events it owes.
        rig.scene.OnEvent = [&](const std::string& f) {
            if (f == "First") rig.anim->Play("B");
        };
        rig.anim->Update(3.0f);  // three passes owed, but the first event leaves the state
        EXPECT_EQ(rig.scene.Names(), (std::vector<std::string>{"First"}));
        EXPECT_TRUE(rig.anim->IsName("B"));
        // The rest of the 3 s is not carried into B, which starts at 0 and moves on with the next
        // update.
        EXPECT_NEAR(rig.anim->GetCurrentNormalizedTime(), 0.0f, 1e-6f);
    }
    {
        Rig rig(text);
        // Destroys the runtime while its own Update is on the stack. After a handler returns,
        // Update must find out whether the object still exists before using any member. The scene
        // belongs to the rig and outlives it.
        rig.scene.OnEvent = [&](const std::string&) { rig.anim.reset(); };
        rig.anim->Update(3.0f);  // must not touch the destroyed runtime
        EXPECT_EQ(rig.scene.Events.size(), 1u);
    }
    {
        Rig rig(text);
        // Disabling from a handler takes effect at once, so the events still owed by this update
        // are dropped.
        rig.scene.OnEvent = [&](const std::string&) { rig.anim->SetEnabled(false); };
        rig.anim->Update(3.0f);
        EXPECT_EQ(rig.scene.Events.size(), 1u);
    }
}

TEST(AnimatorRuntime, DeadOwnerAndMissingBindingsAreSkipped) {
    const char* text = R"({"clips": {"c": {"length": 1, "relative": true, "curves": [
        {"path": "Arm", "property": "rotation.x", "interpolation": "linear", "keys": [[0, 0], [1, 90]]},
        {"path": "Gone", "property": "scale", "keys": [[0, 2]]}]}},
      "layers": [{"states": [{"name": "A", "clip": "c"}]}]})";
    FakeBindings scene;
    // Only "Arm" can be resolved, so the curve on "Gone" has no target and must be skipped without
    // stopping the other one.
    scene.Paths = {"Arm"};
    // The arm rests turned 90 degrees about y; the clip's pitch composes after it.
    Quat rest = math::Euler({0, 90, 0});
    // Bindings hold a rotation as x, y, z, w, while the glm quaternion constructor used below
    // takes w first, so the order has to be swapped when converting back.
    scene.Value("Arm", AnimProperty::LocalRotation) = Vec4(rest.x, rest.y, rest.z, rest.w);
    AnimatorRuntime anim(Make(text), &scene);
    anim.Update(0.5f);
    Vec4 v = scene.Value("Arm", AnimProperty::LocalRotation);
    // Half of the one-second clip gives 45 of the 90 degrees. Quaternion multiplication is not
    // commutative: rest on the left makes the clip turn about the arm's own axis.
    Quat expected = rest * math::Euler({45, 0, 0});
    // A quaternion and its negation are the same rotation, so a dot product of either 1 or -1 is a
    // match.
    EXPECT_NEAR(std::abs(glm::dot(Quat(v.w, v.x, v.y, v.z), expected)), 1.0f, 1e-4f);
    EXPECT_FALSE(scene.Values.count({"Gone", AnimProperty::LocalScale}));

    LifeToken owner;
    anim.SetOwnerWatch(LifeWatch(owner));
    owner.Kill();
    // Cleared after the owner dies, so any write seen below could only come from an update that
    // ignored its watch.
    scene.Writes.clear();
    anim.Update(0.1f);
    EXPECT_TRUE(scene.Writes.empty());
}

// A pose that holds still writes nothing more, a value changed from outside is put back on the next
// update, and a moving curve is written every update.
TEST(AnimatorRuntime, StillPoseWritesNothingButOutsideChangesAreUndone) {
    Rig rig;
    // Keeps Run current, since it leaves for Idle whenever Speed is below 0.5.
    rig.anim->SetFloat("Speed", 1.0f);
    rig.anim->Play("Run");
    rig.anim->Update(0.1f);
    ASSERT_TRUE(rig.anim->IsName("Run"));
    ASSERT_FLOAT_EQ(rig.scene.F("", AnimProperty::Alpha), 1.0f);
    // Writes are counted per pair of path and property; the empty path is used for curves that
    // give no "path".
    const auto alpha = std::make_pair(std::string(), AnimProperty::Alpha);
    const auto position = std::make_pair(std::string(), AnimProperty::LocalPosition);
    const int alphaWrites = rig.scene.Writes[alpha];
    const int positionWrites = rig.scene.Writes[position];
    // Ten updates over two passes of Run. Its alpha has a single key and its position is not
    // animated, so neither result changes.
    rig.Step(1.0f, 0.1f);
    EXPECT_EQ(rig.scene.Writes[alpha], alphaWrites);
    EXPECT_EQ(rig.scene.Writes[position], positionWrites) << "the rest value Run leaves in place";

    rig.scene.Value("", AnimProperty::Alpha).x = 0.5f;
    rig.anim->Update(0.1f);
    // Skipping writes may therefore not rest on the last written value alone: the scene's present
    // value has to be noticed as well.
    EXPECT_FLOAT_EQ(rig.scene.F("", AnimProperty::Alpha), 1.0f);

    // Must come before Idle plays, or its transition back to Run would start.
    rig.anim->SetFloat("Speed", 0.0f);
    rig.anim->Play("Idle");
    rig.anim->Update(0.1f);
    // Read after the first update in Idle, so the count leaves out the switch itself. The five
    // updates that follow each move position.x and must write once each.
    const int moving = rig.scene.Writes[position];
    rig.Step(0.5f, 0.1f);
    EXPECT_EQ(rig.scene.Writes[position], moving + 5);
}

TEST(AnimatorRuntime, HeldPoseIsComposedAgainOnNewRestValues) {
    // A one-key relative rotation samples the same value every update; what it composes onto changes
    // with the bindings.
    Rig rig(R"({"layers": [{"defaultState": "Hold", "states": [{"name": "Hold", "clip": {"length": 1, "loop": true,
              "relative": true, "curves": [{"property": "rotation.x", "keys": [[0, 30]]}]}}]}]})");
    rig.anim->Update(0.1f);
    const Vec4 first = rig.scene.Value("", AnimProperty::LocalRotation);
    // A rotation of 30 degrees about x has the sine of half that angle, 15 degrees, as its
    // quaternion x.
    EXPECT_NEAR(first.x, std::sin(glm::radians(15.0f)), 1e-5f);
    FakeBindings turned;
    const Quat rest = math::Euler({0, 90, 0});
    turned.Value("", AnimProperty::LocalRotation) = Vec4(rest.x, rest.y, rest.z, rest.w);
    // New bindings bring a new rest rotation. The sampled 30 degrees is the same as before, so a
    // runtime that skips work on unchanged samples must still compose and write the pose again
    // here.
    rig.anim->SetBindings(&turned);
    rig.anim->Update(0.1f);
    const Vec4 v = turned.Value("", AnimProperty::LocalRotation);
    const Quat expected = glm::normalize(rest * math::Euler({30, 0, 0}));
    EXPECT_NEAR(glm::dot(Quat(v.w, v.x, v.y, v.z), expected), 1.0f, 1e-5f);
    rig.anim->SetBindings(&rig.scene);  // `turned` goes before the rig does
}
