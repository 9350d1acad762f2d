/*
 * Checks how a brain picks one of several registered cameras and blends its output from one to the
 * next. The tests change priorities, activation or camera lifetime, then call Update, because the
 * choice of camera, the blend progress and the listener calls are observed only after a frame has
 * run. The frame that notices a switch still outputs the old view, so each blend is timed from the
 * frame after it. Expected positions come from interpolating between the fixture's camera places.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/vcam/CameraBrain.h"

namespace engine {
namespace {

// Three fixed cameras (no body) at distinct places, registered with one brain.
struct BrainFixture : ::testing::Test {
    // Gives camera i the name "cam<i>" and a field of view of 40, 50 or 60, so both position and
    // lens reveal how far a blend has come. The names matter too: custom blends are looked up by
    // them.
    BrainFixture() {
        const Vec3 places[] = {{0, 0, 0}, {10, 0, 0}, {0, 20, 0}};
        for (int i = 0; i < 3; ++i) {
            Cams.push_back(std::make_unique<VirtualCamera>("cam" + std::to_string(i)));
            Cams[i]->SetPose({places[i], math::Identity()});
            Cams[i]->Lens.FieldOfView = 40.0f + 10.0f * i;
            Brain.AddCamera(*Cams[i]);
        }
    }
    VirtualCamera& Cam(int i) { return *Cams[i]; }
    // Passes scaled time only; the test for unscaled time calls Update itself with both values.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Brain.Update(dt);
    }

    std::vector<std::unique_ptr<VirtualCamera>> Cams;
    // Declared after Cams, so it is destroyed first, while the cameras it was given still exist.
    CameraBrain Brain;
};

TEST_F(BrainFixture, HighestPriorityThenMostRecentlyActivatedIsLive) {
    Cam(1).Priority = 20;
    Frames(1);
    EXPECT_EQ(Brain.ActiveVirtualCamera().Get(), &Cam(1));
    EXPECT_FALSE(Brain.IsBlending());  // the first live camera cuts in
    EXPECT_EQ(Brain.Output().Position, Vec3(10, 0, 0));

    Cam(1).SetActive(false);  // falls back among equal priorities to the latest activated
    Cam(0).SetActive(false);
    Cam(0).SetActive(true);
    Frames(1);
    EXPECT_EQ(Brain.ActiveVirtualCamera().Get(), &Cam(0));
    Cam(2).SetActive(false);
    Cam(2).SetActive(true);
    Frames(1);
    EXPECT_EQ(Brain.ActiveVirtualCamera().Get(), &Cam(2));
}

TEST_F(BrainFixture, DefaultBlendEasesInOutOverTwoSecondsAndReportsFinishOnce) {
    Cam(1).SetActive(false);
    Cam(2).SetActive(false);
    // Makes cam0 live before the listener is added, so the blend under test has a settled starting
    // view.
    Frames(1);
    int finished = 0;
    Ref<VirtualCamera> finishedOn;
    Brain.AddBlendFinishedListener([&](Ref<VirtualCamera> cam) {
        ++finished;
        finishedOn = cam;
        // The brain must have left the blending state before it calls listeners.
        EXPECT_FALSE(Brain.IsBlending());
    });

    Cam(0).SetActive(false);
    Cam(1).SetActive(true);
    Frames(1);  // the switch frame still shows the old camera
    EXPECT_TRUE(Brain.IsBlending());
    EXPECT_EQ(Brain.ActiveVirtualCamera().Get(), &Cam(1));
    EXPECT_TRUE(Brain.IsLive(Cam(0)));
    EXPECT_TRUE(Brain.IsLive(Cam(1)));
    EXPECT_NEAR(Brain.Output().Position.x, 0.0f, 1e-5f);

    Frames(5);  // 0.5 s of 2: ease in-out is slow at the start (0.15625)
    // Smoothstep at t = 0.5 / 2 = 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, times the 10
    // units between the cameras.
    EXPECT_NEAR(Brain.Output().Position.x, 1.5625f, 1e-3f);
    Frames(5);  // halfway
    EXPECT_NEAR(Brain.Output().Position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(Brain.Output().FieldOfView, 45.0f, 1e-3f);
    // 19 frames after the switch frame make 1.9 s, just short of the end, so neither the state nor
    // the count may have changed yet.
    Frames(9);
    EXPECT_TRUE(Brain.IsBlending());
    EXPECT_EQ(finished, 0);
    Frames(1);  // 2 s after the switch
    EXPECT_FALSE(Brain.IsBlending());
    EXPECT_FALSE(Brain.IsLive(Cam(0)));
    EXPECT_EQ(Brain.Output().Position, Vec3(10, 0, 0));
    Frames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedOn.Get(), &Cam(1));
}

TEST_F(BrainFixture, CustomBlendsTakePrecedenceByPairThenWildcard) {
    BlendDefinition linear1{BlendDefinition::Style::Linear, 1.0f};
    BlendDefinition cut{BlendDefinition::Style::Cut, 0.0f};
    BlendDefinition slow{BlendDefinition::Style::Linear, 4.0f};
    // The exact pair stands last on purpose: it must win over both wildcard entries by being more
    // specific, not by its place in the list.
    Brain.CustomBlends = {
        {"cam0", CameraBrain::ANY_CAMERA, slow}, {CameraBrain::ANY_CAMERA, "cam2", cut}, {"cam0", "cam1", linear1}};
    EXPECT_EQ(Brain.FindBlend("cam0", "cam1").Time, 1.0f);
    EXPECT_EQ(Brain.FindBlend("cam0", "cam2").BlendStyle, BlendDefinition::Style::Cut);  // any->to beats from->any
    EXPECT_EQ(Brain.FindBlend("cam0", "cam5").Time, 4.0f);
    // No entry starts at cam1 or ends at cam0, so the lookup falls through to the default blend.
    EXPECT_EQ(Brain.FindBlend("cam1", "cam0").BlendStyle, BlendDefinition::Style::EaseInOut);

    Cam(1).SetActive(false);
    Cam(2).SetActive(false);
    Frames(1);
    // cam0 stays active here; cam1 takes over because it has equal priority and was activated
    // later.
    Cam(1).SetActive(true);
    Frames(1);
    Frames(5);  // linear, 1 s: halfway after 0.5 s
    EXPECT_NEAR(Brain.Output().Position.x, 5.0f, 1e-3f);
    Frames(5);
    EXPECT_FALSE(Brain.IsBlending());

    // Going from cam1 to cam2 matches only the any-to-cam2 entry.
    Cam(2).SetActive(true);  // a cut: no blend, the output jumps
    Frames(1);
    EXPECT_FALSE(Brain.IsBlending());
    EXPECT_EQ(Brain.Output().Position, Vec3(0, 20, 0));
}

TEST_F(BrainFixture, SwitchMidBlendContinuesFromWhatIsSeen) {
    Brain.DefaultBlend = {BlendDefinition::Style::Linear, 1.0f};
    Cam(1).SetActive(false);
    Cam(2).SetActive(false);
    Frames(1);
    int finished = 0;
    Brain.AddBlendFinishedListener([&](Ref<VirtualCamera>) { ++finished; });
    Cam(1).SetActive(true);
    Frames(6);  // 0.5 s into a blend to (10, 0, 0)
    Cam(2).SetActive(true);
    Frames(1);
    EXPECT_NEAR(glm::length(Brain.Output().Position - Vec3(5, 0, 0)), 0.0f, 1e-3f);  // no jump
    Frames(5);
    // Halfway from the frozen view (5, 0, 0) to (0, 20, 0). Had the first blend kept running
    // underneath, its x would have reached 10 and this would read (5, 10, 0).
    EXPECT_NEAR(glm::length(Brain.Output().Position - Vec3(2.5f, 10, 0)), 0.0f, 1e-3f);
    Frames(5);
    EXPECT_EQ(finished, 1);  // only the blend that completed
    EXPECT_EQ(Brain.Output().Position, Vec3(0, 20, 0));
}

TEST_F(BrainFixture, IgnoreTimeScaleBlendsOnUnscaledTime) {
    Brain.DefaultBlend = {BlendDefinition::Style::Linear, 1.0f};
    Brain.IgnoreTimeScale = true;
    Cam(1).SetActive(false);
    Cam(2).SetActive(false);
    // The first argument is scaled time and the second unscaled; with the first at zero, progress
    // can come only from the second.
    Brain.Update(0.0f, 0.1f);
    Cam(1).SetActive(true);
    Brain.Update(0.0f, 0.1f);
    for (int i = 0; i < 5; ++i) Brain.Update(0.0f, 0.1f);  // game paused, real time runs
    EXPECT_NEAR(Brain.Output().Position.x, 5.0f, 1e-3f);
}

TEST_F(BrainFixture, DestroyedCamerasAndListenerOwnersEndQuietly) {
    Brain.DefaultBlend = {BlendDefinition::Style::Linear, 1.0f};
    Cam(1).SetActive(false);
    Cam(2).SetActive(false);
    Frames(1);
    int deadOwnerCalls = 0, liveOwnerCalls = 0;
    LifeToken liveOwner;
    {
        LifeToken owner;
        Brain.AddBlendFinishedListener([&](Ref<VirtualCamera>) { ++deadOwnerCalls; }, LifeWatch(owner));
        owner.Kill();
    }
    Brain.AddBlendFinishedListener([&](Ref<VirtualCamera>) { ++liveOwnerCalls; }, LifeWatch(liveOwner));
    Cam(1).SetActive(true);
    // One switch frame and two blend frames put x at 0.2 * 10 = 2, so the view lies strictly
    // between the cameras when cam1 is destroyed.
    Frames(3);
    const Vec3 seen = Brain.Output().Position;
    Cams[1].reset();  // the incoming camera dies mid-blend: the next camera blends in from what was seen
    Frames(1);
    EXPECT_EQ(Brain.ActiveVirtualCamera().Get(), &Cam(0));
    EXPECT_NEAR(glm::length(Brain.Output().Position - seen), 0.0f, 1e-4f);
    Frames(10);
    // The blend towards the destroyed camera ends without a report; the single call belongs to the
    // blend back to cam0.
    EXPECT_EQ(liveOwnerCalls, 1);
    EXPECT_EQ(deadOwnerCalls, 0);

    Cams[0].reset();
    Cams[2].reset();
    // With no camera left, the brain must keep its last output rather than fall back to a default
    // pose.
    const Vec3 held = Brain.Output().Position;
    Frames(5);
    EXPECT_FALSE(Brain.ActiveVirtualCamera());
    EXPECT_FALSE(Brain.IsBlending());
    EXPECT_EQ(Brain.Output().Position, held);
}

TEST_F(BrainFixture, ActivatedListenerSeesIncomingAndOutgoing) {
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> seen;
    Brain.AddActivatedListener([&](Ref<VirtualCamera> in, Ref<VirtualCamera> out) {
        seen.push_back({in.Get(), out.Get()});
    });
    Cam(2).Priority = 30;
    // The second frame changes nothing, so it must not add another entry.
    Frames(2);
    Cam(2).SetActive(false);
    Frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(&Cam(2), static_cast<VirtualCamera*>(nullptr)));
    // Only the outgoing camera is checked, since this test does not fix which of the two remaining
    // cameras wins.
    EXPECT_EQ(seen[1].second, &Cam(2));
}

}  // namespace
}  // namespace engine
